#pragma once

#include "engine/core/Color.h"

namespace engine {

// The look the renderer draws with: ambient light, sky, fog and shadow reach. A map's Atmosphere
// replaces the first four.
struct RenderSettings {
  // Squared, the sky's ambient and a sun of intensity 1.1 at 50 degrees sum to about 1 on level
  // ground, so the ground shows its authored colour; faces turned from the sun get ambient only.
  Color ambientSky = Color::FromBytes(114, 120, 132);  // light from above
  Color ambientGround = Color::FromBytes(77, 72, 62);  // light bounced from below
  Color skyTop = Color::FromBytes(92, 168, 235);
  Color skyHorizon = Color::FromBytes(200, 228, 245);
  bool fog = true;
  Color fogColor = Color::FromBytes(200, 228, 245);
  float fogStart = 60.0f;
  float fogEnd = 160.0f;
  // Shadows are drawn on what the camera sees within this distance.
  float shadowDistance = 70.0f;
  int shadowMapSize = 1024;

  static RenderSettings& Current() {
    static RenderSettings settings;
    return settings;
  }
};

}  // namespace engine
