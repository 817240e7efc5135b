#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// Keeps its object turned to the game camera.
class LookAtCamera : public VtBehaviour {
 protected:
  void Update() override;
};

}  // namespace Vantor
