#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace scenegen {

class SceneOutput;

// A faceted terrain: a square of cells by cells quads over [-half, half] on x and z, each corner
// lifted to height(x, z) and painted colour(corner), written as "Meshes/<path>" and loaded back.
std::shared_ptr<engine::Mesh> HeightGrid(SceneOutput& out, const std::string& path, float half, int cells,
                                         const std::function<float(float x, float z)>& height,
                                         const std::function<engine::Color(engine::Vector3 corner)>& colour);

}  // namespace scenegen
