#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "src/core/PowerType.h"
#include "src/game/AMenu.h"

namespace engine {
template <class C>
class ComponentFields;
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace Vantor {

class PowerHeld;
class SkinController;

// The shop panel. The upgrade face offers the next player level on one card; the power face is
// a paged row of power cards to unlock or, for extra powers, to equip. Every purchase costs one
// rewarded video watched to the end.
class MenuShop : public AMenu {
 public:
  static constexpr float OPEN_SECONDS = 0.2f;
  static constexpr float PAGE_SECONDS = 0.2f;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeBackButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _resourceText;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Image> _resourceImage;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<SkinController> _skinController;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::GameObject> _upgradeContainer;
  std::vector<engine::Ref<PowerHeld>> _powerContainers;

  static void Describe(engine::ComponentFields<MenuShop>& f);

  void Display() override;
  void Hide() override;
  void DisplayUpgrades(int level);
  void DisplayPowers();
  void DisplayShop();
  // The HUD's shop button: closes the panel when open, else opens the power face.
  void Toggle();
  void UpdateUpgrade(int level);
  void UpdatePower();
  void UnlockPower(PowerType powerType);
  void Upgrade();
  void Next();
  void Prev();
  void OnScroll(engine::Vector2 position);
  float ScrollRatio() const;
  void SetActivePowers(bool value);

  bool IsOpen() const;
  int offeredLevel() const { return _level; }
  engine::Button* unlockButton(size_t card) const;

 protected:
  void Awake() override;

 private:
  void PlaySelect(const char* sound, float volume, float pitch = 1.0f);
  void TweenScrollTo(float x);
  int ShownCards() const;

  std::vector<engine::Ref<engine::Button>> _unlockPowerButtons;
  int _level = 0;
};

}  // namespace Vantor
