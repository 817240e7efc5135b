#pragma once

#include "engine/core/Color.h"

namespace engine {

// Scene-wide look: ambient light, sky, fog and shadow reach. One set for the whole game.
struct RenderSettings {
  // Ambient plus a full-strength sun stays just under white, so bright colours keep their hue.
  Color ambientSky = Color::FromBytes(138, 146, 166);   // light from above
  Color ambientGround = Color::FromBytes(88, 82, 72);   // light bounced from below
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
