#pragma once

#include <vector>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// One point of a custom roll-off: at distance01 × maxDistance the source plays at volume (0…1).
struct AudioRolloffKey {
  float distance01 = 0.0f;
  float volume = 1.0f;
};

// How a 3D source fades with distance. Every mode is full volume inside minDistance (the
// custom curve excepted: it says what it says) and silent beyond maxDistance.
struct AudioRolloff {
  AudioRolloffMode mode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // Keys sorted by distance01; between keys the volume is interpolated linearly.
  std::vector<AudioRolloffKey> curve = {{0.0f, 1.0f}, {1.0f, 0.0f}};

  float Attenuation(float distance) const;
};

}  // namespace engine
