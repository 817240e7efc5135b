#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "src/core/PowerType.h"
#include "src/game/AMenu.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class Sprite;
}  // namespace engine

namespace Vantor {

class TargetIndicator;
class UiJoystick;

// The in-game HUD: back, settings, shop and world-map buttons, the power buttons that appear as
// powers are unlocked, and the build button shown at a build site.
class MenuGame : public AMenu {
 public:
  static constexpr float SHOP_CHECK_DELAY = 0.1f;

  engine::Ref<engine::Button> bBack;
  engine::Ref<engine::Button> bSetting;
  engine::Ref<engine::Button> bShop;
  engine::Ref<engine::Button> bFly;
  engine::Ref<engine::Button> bRage;
  engine::Ref<engine::Button> bQuake;
  engine::Ref<engine::Button> bBarrage;
  engine::Ref<engine::Button> bOpenMap;
  engine::Ref<engine::Button> bCloseMap;
  engine::Ref<engine::Button> bClose2Map;
  engine::Ref<engine::Button> bCloseMapAB;
  engine::Ref<engine::Button> bClose2MapAB;
  engine::Ref<engine::GameObject> menuMap;
  engine::Ref<engine::GameObject> menuMapNew;
  engine::Ref<engine::GameObject> cameraMap;
  engine::Ref<UiJoystick> uiJoystick;
  engine::Ref<TargetIndicator> targetIndicator;

  static void Describe(engine::ComponentFields<MenuGame>& f);

  // Shows the button of an unlocked power; never hides one.
  void TogglePower(PowerType power);
  // The build button runs action (after an interstitial) and shows the site's icon.
  void AddBListener(std::function<void()> action, std::shared_ptr<engine::Sprite> sprite);
  void ShowButton(bool show);
  // Hides the shop button once every power is unlocked.
  void CheckHideShopButton();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Vantor
