/*
 * Eases a value towards a target like a critically damped spring, keeping the velocity between
 * calls in the caller's variable.
 */
#include "engine/core/Mathf.h"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) by a rational function, the decay of the spring over this step.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Capping the gap caps the speed: a constant gap of maxSpeed * smoothTime settles at maxSpeed.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // The two sides agree when the step has reached or passed the target: going from 0 to 10, a
  // result of 10.2 snaps back to 10.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    currentVelocity = (result - originalTarget) / deltaTime;
  }
  return result;
}

}  // namespace engine::Mathf
