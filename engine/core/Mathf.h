/*
 * Provides scalar helpers for clamping, interpolation, rounding and angles in degrees, many of
 * them built on one another: Clamp01 bounds the interpolation factors, and the angle functions
 * wrap through Repeat. The inline helpers keep no state. SmoothDamp carries its state in the
 * velocity passed by reference, so a caller must keep that variable from call to call.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1, so it suits tests against zero but is
// no tolerance between ordinary values.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. Reversed ends work: from 20 to 10, the value 15
// gives 0.5.
inline float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is not 0 for a zero input.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float f) { return std::fabs(f); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float f) { return std::sqrt(f); }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand, about one part in a million; the fixed floor lets
  // values at or next to zero match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself prevents overshoot and lets callers test for arrival with ==.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Rounds halves to even (2.5 -> 2, 3.5 -> 4), as the game expects.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
inline float Round(float f) { return std::nearbyint(f); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// Using floor wraps negative input upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding that lands just outside the range.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // This folds the second half back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 at
  // once.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Critically damped smoothing towards target; never overshoots it.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace engine::Mathf
