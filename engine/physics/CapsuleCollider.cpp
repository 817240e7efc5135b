/*
 * Keeps a capsule's radius, height and axis and makes the Bullet shape for them at a given world
 * scale. The setters store their value and then call ShapeChanged, so a capsule already in the
 * physics world is rebuilt with it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  _direction = std::clamp(direction, 0, 2);
  ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 scale) const {
  const float sx = std::abs(scale.x), sy = std::abs(scale.y), sz = std::abs(scale.z);
  float radiusScale = 1.0f, heightScale = 1.0f;
  // The larger of the two cross-axis scales widens the radius, as a capsule must stay round. Along
  // y with radius 0.5, height 2 and scale (1, 2, 3), the radius becomes 0.5 * 3 = 1.5 and the
  // cylinder 2 * 2 - 2 * 1.5 = 1.
  switch (_direction) {
    case X_AXIS:
      radiusScale = std::max(sy, sz);
      heightScale = sx;
      break;
    case Z_AXIS:
      radiusScale = std::max(sx, sy);
      heightScale = sz;
      break;
    default:
      radiusScale = std::max(sx, sz);
      heightScale = sy;
      break;
  }
  const float radius = std::max(std::abs(_radius) * radiusScale, 1e-4f);
  // The height counts both caps; a capsule shorter than its diameter is a sphere.
  const float cylinder = std::max(std::abs(_height) * heightScale - 2.0f * radius, 0.0f);
  switch (_direction) {
    case X_AXIS: return new btCapsuleShapeX(radius, cylinder);
    case Z_AXIS: return new btCapsuleShapeZ(radius, cylinder);
    default: return new btCapsuleShape(radius, cylinder);
  }
}

void CapsuleCollider::Describe(ComponentFields<CapsuleCollider>& f) {
  f.Include<Collider>()
      .Field("radius", &CapsuleCollider::_radius)
      .Field("height", &CapsuleCollider::_height)
      .Field("direction", &CapsuleCollider::_direction);
}

}  // namespace engine
