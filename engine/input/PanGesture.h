#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

// A one-finger drag. It follows the first finger that comes down while it is idle: Began once the
// finger has moved `threshold` pixels from where it came down (at once with a threshold of 0),
// Executing on every later frame the finger moves, Ended when it lifts. A finger lifted before
// the threshold makes it Failed. The focus is the finger's position.
class PanGesture final : public GestureRecognizer {
 public:
  static constexpr int NO_FINGER = -1;

  float threshold() const { return _threshold; }
  void SetThreshold(float pixels) { _threshold = pixels < 0.0f ? 0.0f : pixels; }
  // The finger being followed, or NO_FINGER.
  int finger() const { return _finger; }

  void Process(std::span<const Touch> touches) override;

 private:
  void Finish(Vector2 at);

  float _threshold = 16.0f;
  int _finger = NO_FINGER;
  Vector2 _start;
};

}  // namespace engine
