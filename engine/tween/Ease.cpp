/*
 * Shapes progress: Evaluate takes linear progress t and picks a closed formula by ease. In the
 * paired curves Out(t) is 1 - In(1 - t), and InOut runs a half-size In followed by a half-size
 * Out. The elastic and bounce curves are all made from their Out helper by this mirroring. Nothing
 * is kept between calls, so equal arguments give equal results.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine::Eases {

namespace {

// Four parabolas that meet at 1: the first reaches 7.5625 / (2.75 * 2.75) = 1 at t = 1 / 2.75, and
// the later ones dip to 0.75, 0.9375 and 0.984375. The constants depend on each other; changing
// one alone makes the curve jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t, float amplitude, float period) {
  // At t = 1 the formula can still be off by up to a / 1024, so both ends are returned outright.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float p = period > 0.0f ? period : 0.3f;
  // asin below needs 1 / a to be at most 1, so smaller amplitudes count as 1.
  const float a = amplitude < 1.0f ? 1.0f : amplitude;
  // The phase shift that starts the curve at 0: with a = 1 and p = 0.3, s is 0.075, the sine at t
  // = 0 is -1, and adding 1 gives 0.
  const float s = p / (2.0f * Mathf::PI) * std::asin(1.0f / a);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Mathf::PI) / p) + 1.0f;
}

// Legs of equal length, alternately rising from 0 to 1 and falling back; a fractional count
// leaves the last leg unfinished.
float Flash(float t, float legs) {
  if (legs <= 0.0f) return t;
  const float x = t * legs;
  // At t = 1 the leg that ends there is used: 3 legs give x = 3, leg 2, f = 1 and a result of 1.
  const int leg = t >= 1.0f ? Mathf::CeilToInt(x) - 1 : Mathf::FloorToInt(x);
  const float f = x - static_cast<float>(leg);
  return leg % 2 == 0 ? f : 1.0f - f;
}

}  // namespace

float Evaluate(Ease ease, float t, float parameter, float period) {
  constexpr float PI = Mathf::PI;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine: return std::sin(t * PI / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 4.0f) / 2.0f;
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 5.0f) / 2.0f;
    // The formula gives 2^-10, about 0.001, at t = 0; the guard makes the start exact.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The circular curves need t within [0, 1]; beyond it the root of a negative number is NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t, parameter, period);
    case Ease::OutElastic: return OutElastic(t, parameter, period);
    case Ease::InOutElastic:
      return t < 0.5f ? (1.0f - OutElastic(1.0f - 2.0f * t, parameter, period)) / 2.0f
                      : (OutElastic(2.0f * t - 1.0f, parameter, period) + 1.0f) / 2.0f;
    // Negative until t = parameter / (parameter + 1), about 0.63 for the default overshoot, then
    // rises to 1.
    case Ease::InBack: return t * t * ((parameter + 1.0f) * t - parameter);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((parameter + 1.0f) * u + parameter) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = parameter * 1.525f;
      if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((s + 1.0f) * 2.0f * t - s) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash: return Flash(t, parameter);
  }
  return t;
}

}  // namespace engine::Eases
