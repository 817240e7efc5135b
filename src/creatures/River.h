#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// The river's looping sound, heard near its node.
class River : public VtBehaviour {
 public:
  static constexpr float VOLUME = 0.7f;
  static constexpr float HEARING_DISTANCE = 40.0f;

 protected:
  void Start() override;
};

}  // namespace Vantor
