#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// Tilts its object like the game camera whenever it is enabled (labels that face the view).
class LookTowardCamera : public VtBehaviour {
 protected:
  void OnEnable() override;
};

}  // namespace Vantor
