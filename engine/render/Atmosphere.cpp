#include "engine/render/Atmosphere.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void Atmosphere::Apply() const {
  RenderSettings& s = RenderSettings::Current();
  s.ambientSky = ambientSky;
  s.ambientGround = ambientGround;
  s.skyTop = skyTop;
  s.skyHorizon = skyHorizon;
  s.fogColor = fogColor;
  s.fogStart = fogStart;
  s.fogEnd = fogEnd;
}

}  // namespace engine
