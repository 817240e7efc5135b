#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace scenegen {

// What a large surface of a map is, for how it is drawn.
enum class Surface { Ground, Water, Lava };

// The material of a surface: ground (its colours in its mesh's corners) as a faceted patchwork of
// lighter and darker triangles; water see-through with drifting ripples; lava glowing and slowly
// churning.
engine::Material SurfaceMaterial(Surface surface, engine::Color colour);

}  // namespace scenegen
