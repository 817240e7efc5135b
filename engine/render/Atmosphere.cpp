/*
 * Copies a component's sky, fog and ambient values into the current render settings on request,
 * and describes the same values as named fields.
 */
#include "engine/render/Atmosphere.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void Atmosphere::Describe(ComponentFields<Atmosphere>& f) {
  f.Field("ambientSky", &Atmosphere::ambientSky)
      .Field("ambientGround", &Atmosphere::ambientGround)
      .Field("skyTop", &Atmosphere::skyTop)
      .Field("skyHorizon", &Atmosphere::skyHorizon)
      .Field("fogColor", &Atmosphere::fogColor)
      .Field("fogStart", &Atmosphere::fogStart)
      .Field("fogEnd", &Atmosphere::fogEnd);
}

void Atmosphere::Apply() const {
  // This is a one-time copy: later edits to the fields need another Apply to reach the settings.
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
