#pragma once

#include "src/core/PowerType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// Marks a skin object or a shop card with the power it belongs to.
class PowerHeld : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<PowerHeld>& f);

  PowerType Power() const { return _power; }
  bool IsExtra() const { return _isExtra; }
  void Set(PowerType power, bool isExtra) {
    _power = power;
    _isExtra = isExtra;
  }

 private:
  PowerType _power = PowerType::Empty;
  bool _isExtra = false;
};

}  // namespace Vantor
