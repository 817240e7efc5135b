/*
 * Wires the in-game buttons to the rest of the game. Awake hides the three power buttons, Start
 * binds the fixed ones, and other code later reveals powers through TogglePower and hands the
 * build button its action through AddBListener. Back and build go through an interstitial first,
 * and their real work is the callback given to it. The small helpers accept empty references, so a
 * scene may leave most buttons out.
 */
#include "src/game/MenuGame.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/player/Player.h"
#include "src/player/UiJoystick.h"
#include "src/services/AdsManager.h"
#include "src/services/SettingManager.h"
#include "src/shop/MenuShop.h"
#include "src/ui/TargetIndicator.h"

namespace Vantor {

namespace {
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void OnClick(const engine::Ref<engine::Button>& button, engine::Lifetime* owner, std::function<void()> action) {
  if (button) button->onClick().AddListener(owner, std::move(action));
}

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void MenuGame::Describe(engine::ComponentFields<MenuGame>& f) {
  f.Field("bBack", &MenuGame::bBack)
      .Field("bSetting", &MenuGame::bSetting)
      .Field("bShop", &MenuGame::bShop)
      .Field("bFly", &MenuGame::bFly)
      .Field("bRage", &MenuGame::bRage)
      .Field("bQuake", &MenuGame::bQuake)
      .Field("bBarrage", &MenuGame::bBarrage)
      .Field("bOpenMap", &MenuGame::bOpenMap)
      .Field("bCloseMap", &MenuGame::bCloseMap)
      .Field("bClose2Map", &MenuGame::bClose2Map)
      .Field("bCloseMapAB", &MenuGame::bCloseMapAB)
      .Field("bClose2MapAB", &MenuGame::bClose2MapAB)
      .Field("menuMap", &MenuGame::menuMap)
      .Field("menuMapNew", &MenuGame::menuMapNew)
      .Field("cameraMap", &MenuGame::cameraMap)
      .Field("uiJoystick", &MenuGame::uiJoystick)
      .Field("targetIndicator", &MenuGame::targetIndicator);
}

void MenuGame::Awake() {
  AMenu::Awake();
  // TogglePower has to come after this, or the button it showed is hidden again.
  SetShown(bFly, false);
  SetShown(bRage, false);
  SetShown(bQuake, false);
}

void MenuGame::Start() {
  engine::Lifetime* self = GetLifetime();
  OnClick(bBack, self, [this] {
    // The state changes in the callback and not at the click, so the game stays in its phase until
    // the ads manager calls back.
    vtManager()->adsManager->ShowInterstitial([this] { game()->SetState(Game::States::Home); }, -1.0f, false);
  });
  OnClick(bSetting, self, [this] { vtManager()->settingManager->Show(); });
  OnClick(bShop, self, [this] { game()->menuShop->Toggle(); });
  // The test group is read once, here. It picks the map object and its two close buttons together,
  // so the shared open button and the close buttons act on the same map.
  const bool entire = game()->ABminimapEntire();
  engine::Ref<engine::GameObject> map = entire ? menuMapNew : menuMap;
  // The reference is captured by value, since the local is gone when the click comes.
  OnClick(bOpenMap, self, [map] { SetObjectActive(map, true); });
  OnClick(entire ? bCloseMapAB : bCloseMap, self, [map] { SetObjectActive(map, false); });
  OnClick(entire ? bClose2MapAB : bClose2Map, self, [map] { SetObjectActive(map, false); });
  InvokeCallback(
      SHOP_CHECK_DELAY, [this] { CheckHideShopButton(); }, false);
}

void MenuGame::CheckHideShopButton() {
  // With no player yet the button stays, and nothing here checks again later; another call is
  // needed.
  if (player() && player()->HasUnlockedAllPowers()) SetShown(bShop, false);
}

void MenuGame::TogglePower(PowerType power) {
  switch (power) {
    case PowerType::Fly: SetShown(bFly, true); break;
    case PowerType::Rage: SetShown(bRage, true); break;
    case PowerType::Quake: SetShown(bQuake, true); break;
    default: break;
  }
}

void MenuGame::AddBListener(std::function<void()> action, std::shared_ptr<engine::Sprite> sprite) {
  // The button is shared by all build sites. Without clearing it, a click would also run the
  // actions of the sites visited before.
  bBarrage->onClick().RemoveAllListeners();
  engine::Transform* icon = bBarrage->transform()->childCount() > 0 ? bBarrage->transform()->GetChild(0) : nullptr;
  // The icon is looked for under the button's first child, inactive objects included; with no
  // child or no image there, only the action changes.
  if (icon) {
    if (auto* image = icon->GetComponentInChildren<engine::Image>(true)) image->SetSprite(std::move(sprite));
  }
  // The closure owns the action, because the click comes after this call has returned. The
  // listener is tied to this menu's lifetime.
  bBarrage->onClick().AddListener(GetLifetime(), [this, action = std::move(action)] {
    vtManager()->adsManager->ShowInterstitial(action, -1.0f, false);
  });
}

void MenuGame::ShowButton(bool show) { SetShown(bBarrage, show); }

}  // namespace Vantor
