/*
 * Adds a constant downward acceleration to the body cached in Awake, on each physics step in which
 * that body is not kinematic.
 */
#include "src/creatures/CustomGravity.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace Vantor {

void CustomGravity::Describe(engine::ComponentFields<CustomGravity>& f) {
  f.Field("_gravityForce", &CustomGravity::_gravityForce);
}

void CustomGravity::Awake() {
  VtBehaviour::Awake();
  _rb = GetComponent<engine::Rigidbody>();
}

void CustomGravity::FixedUpdate() {
  // Acceleration mode leaves mass out, and this pull adds to other forces.
  if (!_rb->isKinematic()) _rb->AddForce({0.0f, -_gravityForce, 0.0f}, engine::ForceMode::Acceleration);
}

}  // namespace Vantor
