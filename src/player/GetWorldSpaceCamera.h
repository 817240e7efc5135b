#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// Hands its world-space canvas the camera it is seen and touched through.
class GetWorldSpaceCamera : public VtBehaviour {
 protected:
  void Awake() override;
};

}  // namespace Vantor
