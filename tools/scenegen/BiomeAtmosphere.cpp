#include "tools/scenegen/BiomeAtmosphere.h"

#include <array>

#include "engine/render/Atmosphere.h"
#include "engine/scene/GameObject.h"

namespace scenegen {

namespace {

using engine::Color;

struct Weather {
  const char* biome;
  Color ambientSky, ambientGround, skyTop, skyHorizon, fog;
  float fogStart, fogEnd;
};

// Ambient light is what faces turned from the sun get: tinted by the sky above and the ground
// below. Fog matches the horizon, so distant land melts into the sky.
const std::array<Weather, 5> WEATHERS = {{
    {"Default", Color::FromBytes(114, 120, 132), Color::FromBytes(77, 72, 62), Color::FromBytes(92, 168, 235),
     Color::FromBytes(200, 228, 245), Color::FromBytes(200, 228, 245), 60.0f, 160.0f},
    {"Forest", Color::FromBytes(106, 122, 116), Color::FromBytes(64, 76, 52), Color::FromBytes(72, 150, 214),
     Color::FromBytes(190, 224, 212), Color::FromBytes(190, 224, 212), 50.0f, 140.0f},
    {"Desert", Color::FromBytes(124, 116, 104), Color::FromBytes(96, 80, 58), Color::FromBytes(70, 156, 228),
     Color::FromBytes(250, 226, 184), Color::FromBytes(246, 222, 186), 55.0f, 150.0f},
    // Snow reflects a lot already: a cooler, dimmer ambient keeps it off pure white.
    {"Ice", Color::FromBytes(96, 110, 136), Color::FromBytes(64, 74, 92), Color::FromBytes(110, 160, 222),
     Color::FromBytes(214, 230, 246), Color::FromBytes(214, 230, 246), 50.0f, 150.0f},
    {"Volcano", Color::FromBytes(118, 96, 98), Color::FromBytes(110, 52, 36), Color::FromBytes(64, 46, 66),
     Color::FromBytes(204, 120, 88), Color::FromBytes(150, 92, 80), 40.0f, 130.0f},
}};

}  // namespace

void AddBiomeAtmosphere(engine::GameObject& mapRoot, const std::string& biome) {
  for (const Weather& w : WEATHERS) {
    if (biome != w.biome) continue;
    auto* a = mapRoot.AddComponent<engine::Atmosphere>();
    a->ambientSky = w.ambientSky;
    a->ambientGround = w.ambientGround;
    a->skyTop = w.skyTop;
    a->skyHorizon = w.skyHorizon;
    a->fogColor = w.fog;
    a->fogStart = w.fogStart;
    a->fogEnd = w.fogEnd;
    return;
  }
}

}  // namespace scenegen
