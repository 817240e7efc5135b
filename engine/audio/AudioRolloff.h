#pragma once

#include <vector>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// One point of a custom roll-off: at distance01 × maxDistance the source plays at volume (0…1).
struct AudioRolloffKey {
  float distance01 = 0.0f;
  float volume = 1.0f;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("distance", distance01);
    f("volume", volume);
  }
};

// How a 3D source fades with distance. Every mode is full volume inside minDistance (the
// custom curve excepted: it says what it says) and silent beyond maxDistance.
struct AudioRolloff {
  AudioRolloffMode mode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // Keys in any order; between keys the volume is interpolated linearly.
  std::vector<AudioRolloffKey> curve = {{0.0f, 1.0f}, {1.0f, 0.0f}};

  float Attenuation(float distance) const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("mode", mode);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("curve", curve);
  }
};

}  // namespace engine
