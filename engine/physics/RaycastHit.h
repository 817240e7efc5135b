#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether ray casts and overlaps report trigger colliders. They do unless told otherwise.
enum class QueryTriggerInteraction { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  Transform* transform() const;
};

}  // namespace engine
