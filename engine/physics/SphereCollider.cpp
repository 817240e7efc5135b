/*
 * Builds a Bullet sphere from the stored radius and reports radius changes through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 scale) const {
  const float k = std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
  // Signs are dropped: radius 0.5 at scale (1, -3, 2) gives 1.5. The floor prevents a zero-size
  // sphere.
  return new btSphereShape(std::max(std::abs(_radius) * k, 1e-4f));
}

void SphereCollider::Describe(ComponentFields<SphereCollider>& f) {
  f.Include<Collider>().Field("radius", &SphereCollider::_radius);
}

}  // namespace engine
