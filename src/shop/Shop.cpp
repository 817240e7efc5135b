/*
 * Opens the shop menu when a Character enters a trigger zone and hides it when one leaves. Awake
 * connects the child trigger's events to Enter and Exit; without a trigger the zone does nothing.
 */
#include "src/shop/Shop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "src/core/DataManager.h"
#include "src/game/Game.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/shop/MenuShop.h"
#include "src/ui/AutoTrigger.h"

namespace Vantor {

void Shop::Describe(engine::ComponentFields<Shop>& f) {
  f.Field("_level", &Shop::_level).Field("_isPower", &Shop::_isPower);
}

void Shop::Awake() {
  VtBehaviour::Awake();
  _trigger = GetComponentInChildren<AutoTrigger>(true);
  if (!_trigger) return;
  _trigger->OnEnter.Subscribe(GetLifetime(), [this](engine::GameObject* obj) { Enter(obj); });
  _trigger->OnExit.Subscribe(GetLifetime(), [this](engine::GameObject* obj) { Exit(obj); });
}

void Shop::Enter(engine::GameObject* obj) {
  if (!obj || !obj->GetComponent<Character>()) return;
  MenuShop* shop = game()->menuShop.Get();
  // A power zone with nothing left to unlock falls through to the level test, so with _level 2 it
  // still offers the upgrade to a level 1 player.
  if (_isPower && !player()->HasUnlockedAllPowers()) {
    shop->DisplayShop();
    shop->UpdatePower();
  } else if (dataManager()->PlayerLevel() < _level) {
    shop->DisplayShop();
    shop->UpdateUpgrade(_level);
  }
}

void Shop::Exit(engine::GameObject* obj) {
  if (obj && obj->GetComponent<Character>()) game()->menuShop->Hide();
}

}  // namespace Vantor
