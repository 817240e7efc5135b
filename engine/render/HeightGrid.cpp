#include "engine/render/HeightGrid.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> HeightGrid(float half, int cells, const std::function<float(float x, float z)>& height,
                                 const std::function<Color(Vector3 corner)>& colour) {
  const float step = 2.0f * half / static_cast<float>(cells);
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const float x = -half + static_cast<float>(i) * step, z = -half + static_cast<float>(j) * step;
      const Vector3 corner{x, height(x, z), z};
      vertices.push_back(corner);
      colors.push_back(colour(corner));
    }
  }
  std::vector<uint32_t> indices;
  auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      // Clockwise seen from above.
      indices.insert(indices.end(),
                     {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(indices);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace engine
