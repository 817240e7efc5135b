#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/PowerType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
}  // namespace engine

namespace Vantor {

class PowerHeld;

// The looks of one beaver model: a skin per player level, accessories of the powers that stay
// on once shown, and at most one whole-body look of an extra power.
class SkinController : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<SkinController>& f);

  std::vector<engine::Ref<engine::GameObject>> _upgradeSkins;  // entry i belongs to level i + 2
  std::vector<engine::Ref<PowerHeld>> _powerSkins;
  std::vector<engine::Ref<PowerHeld>> _extraSkins;

  void SetUpgradeSkin(int level);
  void SetPowerSkin(PowerType power);
  engine::GameObject* GetPowerSkin(PowerType power) const;
  engine::GameObject* GetExtraSkin(PowerType power) const;
  engine::GameObject* equipedExtra() const { return _equipedExtra.Get(); }

 private:
  engine::Ref<engine::GameObject> _equipedExtra;
};

}  // namespace Vantor
