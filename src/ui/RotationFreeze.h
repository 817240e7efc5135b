#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// After everything else moved this frame, zeroes the chosen world Euler axes (an icon kept
// upright on a turning parent).
class RotationFreeze : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<RotationFreeze>& f);

  bool x = true;
  bool y = true;
  bool z = true;

 protected:
  void LateUpdate() override;
};

}  // namespace Vantor
