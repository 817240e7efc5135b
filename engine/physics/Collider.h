#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderState;
template <class C>
class ComponentFields;

// A shape in the physics world. It belongs to the nearest enabled Rigidbody up the hierarchy
// (several colliders make one compound body) or, without one, stays static. A trigger never
// pushes; it reports enter and exit when one side of the pair has a Rigidbody (kinematic counts).
// Disabling, deactivating or destroying a collider ends its contacts with an exit report.
// Triggers below a body follow their object as it moves relative to the body (animated hitboxes);
// solid colliders keep the offset they had when they joined it.
class Collider : public Component {
 public:
  ~Collider() override;
  static void Describe(ComponentFields<Collider>& f);

  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's local space.
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center);
  // Grip against what slides over it; two touching colliders grip with the product of theirs
  // (0.5 on 0.5 gives 0.25: a piece slides down a slope steeper than 14 degrees). A body grips
  // with its first solid collider's.
  float friction() const { return _friction; }
  void SetFriction(float friction);
  Rigidbody* attachedRigidbody() const;
  // Creation order; ties and result order of queries follow it.
  uint32_t id() const { return _id; }

  // Builds the Bullet shape for the given world scale (the physics world owns the result).
  virtual btCollisionShape* CreateShape(Vector3 scale) const = 0;
  // Whether the shape may be part of a moving body (triangle meshes stay static).
  virtual bool CanJoinBody() const { return true; }

 protected:
  Collider();
  Collider(const Collider& other);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A field that shapes the collider changed: the physics world rebuilds it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  uint32_t _id;
  bool _isTrigger = false;
  Vector3 _center;
  float _friction = 0.5f;
  ColliderState* _state = nullptr;  // set while registered with the physics world
};

}  // namespace engine
