#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  _size = size;
  ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 scale) const {
  // A box squashed to nothing (an object scaled to 0) still needs a valid shape.
  auto half = [](float s, float k) { return std::max(std::abs(s * k) * 0.5f, 1e-4f); };
  const btVector3 h(half(_size.x, scale.x), half(_size.y, scale.y), half(_size.z, scale.z));
  auto* box = new btBoxShape(h);
  // The margin lies inside the half extents (setMargin keeps the outer size); small boxes need a smaller one.
  box->setMargin(std::min<btScalar>(0.04f, 0.2f * std::min(h.x(), std::min(h.y(), h.z()))));
  return box;
}

void BoxCollider::Describe(ComponentFields<BoxCollider>& f) {
  f.Include<Collider>().Field("size", &BoxCollider::_size);
}

}  // namespace engine
