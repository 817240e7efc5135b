/*
 * Places things by rejection: draw a spot, ask the caller's rule, then compare it with the spots
 * kept by this and earlier calls.
 */
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::Vector3;

int Scatter::Place(int count, const std::function<bool(Vector3)>& allowed,
                   const std::function<void(Vector3, float, int)>& put) {
  constexpr int TRIES = 5000;  // per call: a crowded map gives up instead of looping
  int placed = 0;
  for (int tries = 0; placed < count && tries < TRIES; ++tries) {
    const Vector3 at{_dice.Range(-_half, _half), 0, _dice.Range(-_half, _half)};
    // Drawn before the tests, so each try uses three random numbers whether or not its spot is
    // kept.
    const float yaw = _dice.Range(0.0f, 360.0f);
    if (!allowed(at)) continue;
    bool crowded = false;
    for (const Vector3& other : _taken) crowded = crowded || Vector3::Distance(at, other) < _spacing;
    if (crowded) continue;
    _taken.push_back(at);
    put(at, yaw, placed);
    ++placed;
  }
  return placed;
}

}  // namespace scenegen
