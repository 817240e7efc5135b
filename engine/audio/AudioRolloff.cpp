/*
 * Turns a distance into a volume factor: the cut-off beyond maxDistance comes first, then the
 * formula of the chosen mode. Only the custom mode looks at the curve, with the distance scaled by
 * maxDistance.
 */
#include "engine/audio/AudioRolloff.h"

#include "engine/core/Mathf.h"

namespace engine {

namespace {
// Scene files may list keys in any order, so look for the neighbours of x instead of sorting.
float EvaluateCurve(const std::vector<AudioRolloffKey>& curve, float x) {
  const AudioRolloffKey* below = nullptr;
  const AudioRolloffKey* above = nullptr;
  for (const AudioRolloffKey& k : curve) {
    // Strict comparisons keep the first listed of several keys at the same distance.
    if (k.distance01 <= x && (!below || k.distance01 > below->distance01)) below = &k;
    if (k.distance01 >= x && (!above || k.distance01 < above->distance01)) above = &k;
  }
  if (!below && !above) return 1.0f;
  // Outside the keys' range the nearest key's volume holds.
  if (!below) return above->volume;
  if (!above) return below->volume;
  return Mathf::Lerp(below->volume, above->volume, Mathf::InverseLerp(below->distance01, above->distance01, x));
}
}  // namespace

float AudioRolloff::Attenuation(float distance) const {
  if (distance > maxDistance) return 0.0f;
  switch (mode) {
    // With minDistance 1, a distance of 4 gives 0.25.
    case AudioRolloffMode::Logarithmic: return distance <= minDistance ? 1.0f : minDistance / distance;
    case AudioRolloffMode::Linear: return 1.0f - Mathf::InverseLerp(minDistance, maxDistance, distance);
    case AudioRolloffMode::Custom:
      // With the default keys and maxDistance 500, distance 125 becomes 0.25 and gives 0.75. A
      // maxDistance of 0 reads the curve at 1 instead of dividing by zero.
      return Mathf::Clamp01(EvaluateCurve(curve, maxDistance > 0.0f ? distance / maxDistance : 1.0f));
  }
  return 1.0f;
}

}  // namespace engine
