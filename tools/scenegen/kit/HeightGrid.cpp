/*
 * Samples a square grid of corners row by row, then joins them by index into two triangles per
 * cell. Neighbouring cells share their corners, so height and colour are asked once per corner and
 * the surface has no cracks.
 */
#include "tools/scenegen/kit/HeightGrid.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "tools/scenegen/SceneOutput.h"

namespace scenegen {

std::shared_ptr<engine::Mesh> HeightGrid(SceneOutput& out, const std::string& path, float half, int cells,
                                         const std::function<float(float x, float z)>& height,
                                         const std::function<engine::Color(engine::Vector3 corner)>& colour) {
  // cells must be above zero; half 44 with 88 cells gives corners 1 apart.
  const float step = 2.0f * half / static_cast<float>(cells);
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Color> colors;
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const float x = -half + static_cast<float>(i) * step, z = -half + static_cast<float>(j) * step;
      const engine::Vector3 corner{x, height(x, z), z};
      vertices.push_back(corner);
      // The colour is chosen from the lifted corner, so it can depend on height.
      colors.push_back(colour(corner));
    }
  }
  std::vector<uint32_t> indices;
  // A row holds cells + 1 corners: with 2 cells, corner (1, 1) is vertex 4.
  auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      // Clockwise seen from above.
      indices.insert(indices.end(),
                     {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  }
  engine::Mesh mesh;
  mesh.SetVertices(std::move(vertices));
  mesh.SetColors(std::move(colors));
  mesh.SetTriangles(indices);
  mesh.SetFaceted(true);
  return out.Mesh(path, mesh);
}

}  // namespace scenegen
