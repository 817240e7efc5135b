#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// A place's sky, fog and ambient light, carried as scene data. Apply() makes it the look the
// renderer draws with, so each map can bring its own weather.
class Atmosphere : public Component {
 public:
  Atmosphere() = default;
  Atmosphere(const Atmosphere& other) = default;
  static void Describe(ComponentFields<Atmosphere>& f);

  void Apply() const;

  Color ambientSky = RenderSettings{}.ambientSky;
  Color ambientGround = RenderSettings{}.ambientGround;
  Color skyTop = RenderSettings{}.skyTop;
  Color skyHorizon = RenderSettings{}.skyHorizon;
  Color fogColor = RenderSettings{}.fogColor;
  float fogStart = RenderSettings{}.fogStart;
  float fogEnd = RenderSettings{}.fogEnd;
};

}  // namespace engine
