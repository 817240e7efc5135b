/*
 * Shows and hides the parts of a beaver model by level and by power. Level skins exclude one
 * another, accessories add up, and whole-body extras replace each other through _equipedExtra.
 */
#include "src/player/SkinController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "src/player/PowerHeld.h"

namespace Vantor {

namespace {
engine::GameObject* Find(const std::vector<engine::Ref<PowerHeld>>& skins, PowerType power) {
  for (const auto& skin : skins) {
    if (skin && skin->Power() == power) return skin->gameObject();
  }
  return nullptr;
}
}  // namespace

void SkinController::Describe(engine::ComponentFields<SkinController>& f) {
  f.Field("_upgradeSkins", &SkinController::_upgradeSkins)
      .Field("_powerSkins", &SkinController::_powerSkins)
      .Field("_extraSkins", &SkinController::_extraSkins);
}

void SkinController::SetUpgradeSkin(int level) {
  for (size_t i = 0; i < _upgradeSkins.size(); ++i) {
    // Level 3 shows entry 1 and hides the rest; level 1 matches no entry, so all are hidden.
    if (_upgradeSkins[i]) _upgradeSkins[i]->SetActive(static_cast<int>(i) == level - 2);
  }
}

void SkinController::SetPowerSkin(PowerType power) {
  // Empty takes off the extra look only; accessories already shown stay on.
  if (power == PowerType::Empty) {
    if (_equipedExtra) _equipedExtra->SetActive(false);
    _equipedExtra = nullptr;
    return;
  }
  if (engine::GameObject* accessory = GetPowerSkin(power)) {
    accessory->SetActive(true);
    return;
  }
  if (engine::GameObject* extra = GetExtraSkin(power)) {
    // The old look goes off before the new one comes on, so choosing the same extra twice still
    // leaves it visible.
    if (_equipedExtra) _equipedExtra->SetActive(false);
    _equipedExtra = extra;
    extra->SetActive(true);
  }
}

engine::GameObject* SkinController::GetPowerSkin(PowerType power) const { return Find(_powerSkins, power); }
engine::GameObject* SkinController::GetExtraSkin(PowerType power) const { return Find(_extraSkins, power); }

}  // namespace Vantor
