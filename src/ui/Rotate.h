#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// A slow turn about the world's up axis, 360 degrees per 10 s loop, played with the flash ease.
class Rotate : public VtBehaviour {
 public:
  static constexpr float LOOP_SECONDS = 10.0f;

 protected:
  void Start() override;
};

}  // namespace Vantor
