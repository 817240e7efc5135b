#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/PersistentEvent.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuShop;
class MenumapScript;
class Map;

// The game's phase and the screen that goes with it; reports games to the kit, raises the level
// and moves to the next map when a dam is finished.
class Game : public VtBehaviour {
 public:
  // Under the effects: the music is mastered a few dB quieter than them already.
  static constexpr float MUSIC_VOLUME = 0.8f;
  enum class States : int32_t { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

  States state() const { return _state; }
  // The state machine: every change raises onStateChange, then switches the menus.
  void SetState(States value);

  engine::PersistentEvent<States> onStateChange;
  engine::Event<> OnNextLevel;

  engine::Ref<MenuHome> menuHome;
  engine::Ref<MenuGame> menuGame;
  engine::Ref<MenuLose> menuLose;
  engine::Ref<MenuWin> menuWin;
  engine::Ref<MenuShop> menuShop;
  engine::Ref<MenumapScript> menumapScript;
  engine::Ref<MenumapScript> menumapScriptAB;
  // The map under which spawned effects are placed; Reset destroys it.
  engine::Ref<Map> map;

  void Reset();
  void Win();
  void Lose();
  // The dam of the current map is finished.
  void LevelUp() { NextLevel(); }

  static void Describe(engine::ComponentFields<Game>& f);

  bool ABminimapEntire() const;
  bool ABbeaversHeal() const;
  bool ABnoRespawnFix() const;

 protected:
  void Start() override;

 private:
  void HideAllMenus();
  void NextLevel();

  States _state = States::None;
};

}  // namespace Vantor
