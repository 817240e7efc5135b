/*
 * Extracts six inward planes from a view-projection matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

#include <array>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
  auto row = [&](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps points with -w <= x, y, z <= w, so each plane is the last row plus or minus
  // another.
  const std::array<float, 4> planes[6] = {
      {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},
      {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},
      {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},
      {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},
      {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},
      {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},
  };
  for (int i = 0; i < 6; ++i) {
    const Vector3 n{planes[i][0], planes[i][1], planes[i][2]};
    // Unit normals make the plane value a true distance, comparable with a radius.
    const float len = n.Magnitude();
    _planes[i] = {n / len, planes[i][3] / len};
  }
}

bool Frustum::SeesSphere(Vector3 center, float radius) const {
  for (const Plane& p : _planes) {
    // Wholly behind one plane is enough to reject.
    if (Vector3::Dot(p.normal, center) + p.d < -radius) return false;
  }
  return true;
}

}  // namespace engine
