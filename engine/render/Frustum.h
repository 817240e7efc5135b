#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

// What a view-projection matrix sees, as six planes facing inwards.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& viewProjection);

  bool SeesSphere(Vector3 center, float radius) const;

 private:
  struct Plane {
    Vector3 normal;
    float d;
  };
  Plane _planes[6];
};

}  // namespace engine
