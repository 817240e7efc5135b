#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards the one receiving the report.
  Vector3 normal;
  // Negative when the two shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a component learns about a contact with another collider. Valid during the callback only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, null when it is static
  // Velocity of this side relative to the other, just before the physics step that made the contact.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // empty on exit

  GameObject* gameObject() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
