#pragma once

#include <cstdint>

namespace Vantor {

// Placements of the camera rig.
enum class CameraView : int32_t {
  Player = 0,
  Dam = 1,
  LeftGrotto = 2,
  RightGrotto = 3,
  ForwardGrotto = 4,
  SwimmingPlayer = 5
};

}  // namespace Vantor
