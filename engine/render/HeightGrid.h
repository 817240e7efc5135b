#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh;

// A terrain: a square of cells by cells quads over [-half, half] on x and z, each corner lifted to
// height(x, z) and painted colour(corner), with normals from its faces.
std::shared_ptr<Mesh> HeightGrid(float half, int cells, const std::function<float(float x, float z)>& height,
                                 const std::function<Color(Vector3 corner)>& colour);
// The same over rows and columns at the given rising coordinates, so a builder can put lines
// where the ground bends (a river's banks, a ford's edges).
std::shared_ptr<Mesh> HeightGrid(std::span<const float> xs, std::span<const float> zs,
                                 const std::function<float(float x, float z)>& height,
                                 const std::function<Color(Vector3 corner)>& colour);

}  // namespace engine
