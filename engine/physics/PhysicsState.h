#pragma once

// Internal to engine/physics: only its .cpp files include this, so Bullet stays out of public headers.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyState;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { BODY_OBJECT = 1, COLLIDER_OBJECT = 2 };

struct ColliderState {
  Collider* collider = nullptr;
  const void* world = nullptr;           // the physics world it was registered with
  const Transform* transform = nullptr;  // the collider's, kept to spare two lookups per step
  // The body this collider belongs to: a solid child of its shape, or a trigger following it.
  BodyState* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // Static colliders and triggers are objects of their own.
  std::unique_ptr<btCollisionObject> object;
  btTransform localToBody = btTransform::getIdentity();
  int childIndex = -1;                 // position in the body's compound shape
  Matrix4x4 placed;                    // transform matrix the own object was last placed from
  uint32_t placedChange = UINT32_MAX;  // the transform's change count when it was last compared
  Vector3 scale;                       // world scale the shape was built for
  int layer = 0;
};

struct BodyState {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderState*> solids;
  std::vector<ColliderState*> triggers;
  Matrix4x4 written;                    // the transform matrix as the physics world last left it
  uint32_t writtenChange = UINT32_MAX;  // the transform's change count then
  Vector3 scale;
  btTransform previous = btTransform::getIdentity();  // placements around the last step, for interpolation
  btTransform current = btTransform::getIdentity();
  btVector3 velocityBeforeStep{0, 0, 0};
  bool movePending = false;
  bool rotationPending = false;
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
  int layer = 0;
  bool usesCompound = false;
};

inline uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a; }

// The collider a Bullet object (and, for a compound body, child shape) stands for.
inline ColliderState* ResolveCollider(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() != BODY_OBJECT) return static_cast<ColliderState*>(o->getUserPointer());
  const auto* b = static_cast<const BodyState*>(o->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (!b->usesCompound) return b->solids.front();
  return childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()) ? b->solids[static_cast<size_t>(childIndex)]
                                                                            : nullptr;
}

inline btTransform WorldOf(const ColliderState& c) {
  if (c.object) return c.object->getWorldTransform();
  return c.body->body->getWorldTransform() * c.localToBody;
}

// Ray and sphere queries over the world's colliders (see Physics.h for the rules).
bool RayTest(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers, RaycastHit* best, std::vector<RaycastHit>* all);
void SphereOverlap(btCollisionWorld& world, Vector3 center, float radius, uint32_t layerMask,
                   QueryTriggerInteraction triggers, std::vector<Collider*>& out);

// Exact touch test of a sphere against a box, sphere, capsule or triangle mesh placed at world.
bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& world, const btVector3& center,
                        btScalar radius);
// True when the point lies strictly inside a box, sphere or capsule (never for meshes).
bool PointInsideConvex(const btCollisionShape& shape, const btTransform& world, const btVector3& point);

}  // namespace engine
