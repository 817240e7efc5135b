/*
 * Samples a height and a colour where each x line crosses each z line, then joins the crossings
 * with two triangles per cell. The evenly spaced form only works out its coordinates and hands
 * them to the other form. Vertices are set before triangles because SetTriangles drops indices
 * beyond the vertex count, and normals come last because they are computed from both.
 */
#include "engine/render/HeightGrid.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> HeightGrid(float half, int cells, const std::function<float(float x, float z)>& height,
                                 const std::function<Color(Vector3 corner)>& colour) {
  const float step = 2.0f * half / static_cast<float>(cells);
  // Four cells need five lines: with half 10, step is 5 and the lines are -10, -5, 0, 5, 10.
  std::vector<float> at(static_cast<size_t>(cells) + 1);
  for (int i = 0; i <= cells; ++i) at[static_cast<size_t>(i)] = -half + static_cast<float>(i) * step;
  return HeightGrid(at, at, height, colour);
}

std::shared_ptr<Mesh> HeightGrid(std::span<const float> xs, std::span<const float> zs,
                                 const std::function<float(float x, float z)>& height,
                                 const std::function<Color(Vector3 corner)>& colour) {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  vertices.reserve(xs.size() * zs.size());
  colors.reserve(xs.size() * zs.size());
  for (const float z : zs) {
    for (const float x : xs) {
      const Vector3 corner{x, height(x, z), z};
      vertices.push_back(corner);
      colors.push_back(colour(corner));
    }
  }
  std::vector<uint32_t> indices;
  const auto columns = static_cast<uint32_t>(xs.size());
  // Vertices were added row by row along x, so with 5 columns corner (2, 1) is vertex 7.
  auto at = [columns](uint32_t i, uint32_t j) { return j * columns + i; };
  for (uint32_t j = 0; j + 1 < zs.size(); ++j) {
    for (uint32_t i = 0; i + 1 < columns; ++i) {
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
