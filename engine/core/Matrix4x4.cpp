/*
 * Builds and applies 4x4 transforms for column vectors: object placement, camera view and the two
 * projections, plus products and a general inverse. Points go through as M * p, so in a product
 * the right-hand matrix acts first, and projection * view * object takes a local point to clip
 * space. View reuses TRS, and the factories rely on a default matrix being the identity,
 * overwriting just the entries they need.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

// The first three columns are the rotated axes stretched by the scale, the fourth is the position,
// so a point is scaled, then rotated, then moved. With scale 2, no rotation and position (5, 0,
// 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Vector3 r = rotation * Vector3::Right() * scale.x;
  const Vector3 u = rotation * Vector3::Up() * scale.y;
  const Vector3 f = rotation * Vector3::Forward() * scale.z;
  Matrix4x4 out;
  out.m[0] = r.x;
  out.m[1] = r.y;
  out.m[2] = r.z;
  out.m[3] = 0;
  out.m[4] = u.x;
  out.m[5] = u.y;
  out.m[6] = u.z;
  out.m[7] = 0;
  out.m[8] = f.x;
  out.m[9] = f.y;
  out.m[10] = f.z;
  out.m[11] = 0;
  out.m[12] = position.x;
  out.m[13] = position.y;
  out.m[14] = position.z;
  out.m[15] = 1;
  return out;
}

// Left-handed view space (+z forward) mapped to GL clip space with depth in [-1, 1].
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a
  // larger value and so a bigger picture.
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 out;
  // Clears the default identity; a 1 left in the bottom right corner would be added to w and spoil
  // the divide.
  for (float& v : out.m) v = 0.0f;
  out.At(0, 0) = f / aspect;
  out.At(1, 1) = f;
  out.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  // Together with the entry above, this sends the near plane to -1 and the far plane to 1 after
  // the divide. For near 1 and far 3 the entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
  // gives 3 / 3 = 1. The planes must differ.
  out.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies view depth into w, which makes distant things smaller once x and y are divided by it.
  out.At(3, 2) = 1.0f;
  return out;
}

// Scales and shifts each range onto [-1, 1]: left 0 and right 10 give 0.2 * x - 1. The bottom row
// stays that of the identity, so w is 1 and size does not depend on depth. Each pair of bounds
// must differ.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 out;
  out.At(0, 0) = 2.0f / (right - left);
  out.At(1, 1) = 2.0f / (top - bottom);
  out.At(2, 2) = 2.0f / (farPlane - nearPlane);
  out.At(0, 3) = -(right + left) / (right - left);
  out.At(1, 3) = -(top + bottom) / (top - bottom);
  out.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return out;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
  const Quaternion inv = Quaternion::Inverse(rotation);
  // Undoes the camera's placement: the move is reversed first, then the turn, so the translation
  // has to be rotated as well. An unrotated camera at (0, 0, -10) gives (0, 0, 10), putting the
  // world origin ten units ahead. The rotation must have unit length, since its inverse is merely
  // the conjugate.
  const Vector3 t = inv * -position;
  Matrix4x4 out = TRS(Vector3::Zero(), inv, Vector3::One());
  out.m[12] = t.x;
  out.m[13] = t.y;
  out.m[14] = t.z;
  return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A point with w = 0 has no finite image; it is returned undivided to avoid dividing by zero.
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1, as in TRS and View results, and not for a perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

float Matrix4x4::MaxAxisScale() const {
  float best = 0.0f;
  for (int c = 0; c < 3; ++c) {
    // Compares squared column lengths so that one square root at the end is enough. Mirroring does
    // not matter: scale (1, -3, 2) gives 3.
    best = std::fmax(best, m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
  }
  return std::sqrt(best);
}

// Leaves out the fourth column, so directions and offsets are turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += At(r, k) * o.At(k, c);
      out.At(r, c) = s;
    }
  }
  return out;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactor expansion on the flat array. The same formulas hold for row-major and column-major
  // storage, because the inverse of a transpose is the transpose of the inverse.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Reuses four finished cofactors to expand the determinant along the first stored column.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // A singular matrix, such as one with a zero scale axis, yields the identity; callers get no
  // other sign of it. The test is for exactly zero, so a nearly singular matrix is still inverted,
  // with very large entries.
  if (det == 0.0f) return out;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
  return out;
}

}  // namespace engine
