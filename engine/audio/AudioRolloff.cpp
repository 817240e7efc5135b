#include "engine/audio/AudioRolloff.h"

#include "engine/core/Mathf.h"

namespace engine {

namespace {
float EvaluateCurve(const std::vector<AudioRolloffKey>& curve, float x) {
  if (curve.empty()) return 1.0f;
  if (x <= curve.front().distance01) return curve.front().volume;
  for (size_t i = 1; i < curve.size(); ++i) {
    const AudioRolloffKey& a = curve[i - 1];
    const AudioRolloffKey& b = curve[i];
    if (x <= b.distance01) return Mathf::Lerp(a.volume, b.volume, Mathf::InverseLerp(a.distance01, b.distance01, x));
  }
  return curve.back().volume;
}
}  // namespace

float AudioRolloff::Attenuation(float distance) const {
  if (distance > maxDistance) return 0.0f;
  switch (mode) {
    case AudioRolloffMode::Logarithmic:
      return distance <= minDistance ? 1.0f : minDistance / distance;
    case AudioRolloffMode::Linear:
      return 1.0f - Mathf::InverseLerp(minDistance, maxDistance, distance);
    case AudioRolloffMode::Custom:
      return Mathf::Clamp01(EvaluateCurve(curve, maxDistance > 0.0f ? distance / maxDistance : 1.0f));
  }
  return 1.0f;
}

}  // namespace engine
