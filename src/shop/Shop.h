#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
}  // namespace engine

namespace Vantor {

class AutoTrigger;

// A shop zone on a map: the beaver walking in opens the power face while powers are left to
// unlock (power zones), else the upgrade face when this zone offers a level above his; walking
// out closes the shop.
class Shop : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<Shop>& f);

  int _level = 2;
  bool _isPower = false;

  void Enter(engine::GameObject* obj);
  void Exit(engine::GameObject* obj);

 protected:
  void Awake() override;

 private:
  engine::Ref<AutoTrigger> _trigger;
};

}  // namespace Vantor
