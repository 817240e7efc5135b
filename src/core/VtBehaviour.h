#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Vantor {

class Game;
class MenumapScript;
class DataManager;
class ResourcesManager;
class Player;
class Cam;
namespace Quillon {
class VtManager;
}

// Base of every game component. Its creation step fills the registry of central managers by
// scanning the active scene once, so that any component reaches them without searching itself.
// The registry does not own the managers; an entry whose component was destroyed reads as empty.
class VtBehaviour : public engine::Component {
 public:
  static constexpr float REFERENCE_WIDTH = 1248.0f;
  static constexpr float REFERENCE_HEIGHT = 2688.0f;

  // The level loader joins the registry with its own class.
  Game* game() const;
  MenumapScript* minimap() const;
  DataManager* dataManager() const;
  ResourcesManager* resourcesManager() const;
  Quillon::VtManager* vtManager() const;
  Player* player() const;
  Cam* cam() const;

  // Calls lambda once after delay seconds: real time when unscaleTIme, else game time.
  // It ends with this component.
  void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme);

  // Screen size against the 1248 x 2688 reference screen.
  static float ScreenScaleW();
  static float ScreenScaleH();

  // Forgets every registry entry (a new engine in tests starts from an empty registry).
  static void ResetRegistry();

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

  bool isQuitting = false;

 private:
  static bool IsInit();
  static void FillRegistry();

  static inline engine::Ref<Game> GAME;
  static inline engine::Ref<MenumapScript> MINIMAP;
  static inline engine::Ref<DataManager> DATAMANAGER;
  static inline engine::Ref<ResourcesManager> RESOURCESMANAGER;
  static inline engine::Ref<Quillon::VtManager> VTMANAGER;
  static inline engine::Ref<Player> PLAYER;
  static inline engine::Ref<Cam> CAM;
};

}  // namespace Vantor
