/*
 * Answers ray and sphere queries by asking Bullet for candidates and narrowing them down to
 * colliders. A ray goes through RayCallback, which first rejects whole Bullet objects, then
 * resolves a reported hit to one collider and either keeps the nearest or gathers them. A sphere
 * query walks the broadphase for overlapping bounds and runs an exact shape test on the
 * candidates. Lists are sorted at the end, since Bullet's visiting order depends on its tree.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Rays of "infinite" length stop here; maps are a few hundred units across.
constexpr btScalar LONGEST_RAY = 100000;

bool Accepts(const ColliderState& c, uint32_t mask, QueryTriggerInteraction triggers) {
  if (!(mask & (1u << c.collider->gameObject()->layer()))) return false;
  return triggers == QueryTriggerInteraction::Collide || !c.collider->isTrigger();
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  QueryTriggerInteraction triggers;
  btVector3 from, to;
  std::vector<RaycastHit>* all = nullptr;
  RaycastHit best;

  // Coarse filter standing in for Bullet's group and mask test. A body passes when one of its
  // solids does; the solid actually hit is checked again in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != BODY_OBJECT)
      return Accepts(*static_cast<const ColliderState*>(o->getUserPointer()), mask, triggers);
    for (const ColliderState* c : static_cast<const BodyState*>(o->getUserPointer())->solids)
      if (Accepts(*c, mask, triggers)) return true;
    return false;
  }

  // Returning m_closestHitFraction unchanged leaves the ray at its length, so things behind a
  // rejected hit are still found. When gathering, it keeps its starting value and nothing is cut
  // off; otherwise a kept hit shortens the ray to itself.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound body Bullet passes the child's index in m_triangleIndex; ResolveCollider
    // ignores it for a body without a compound.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderState* c = ResolveCollider(r.m_collisionObject, child);
    if (!c || !Accepts(*c, mask, triggers)) return m_closestHitFraction;
    // A ray that starts inside a solid does not see it.
    if (PointInsideConvex(*c->shape, WorldOf(*c), from)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    normal.safeNormalize();
    RaycastHit hit;
    hit.collider = c->collider;
    hit.rigidbody = c->collider->attachedRigidbody();
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = FromBt(normal);
    // A fraction of 0.25 on a ray 40 units long gives a distance of 10.
    hit.distance = (to - from).length() * r.m_hitFraction;
    if (all) {
      all->push_back(hit);
      return m_closestHitFraction;
    }
    best = hit;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

}  // namespace

bool RayTest(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers, RaycastHit* best, std::vector<RaycastHit>* all) {
  if (all) all->clear();
  const Vector3 dir = direction.Normalized();
  // The negated comparison refuses a NaN distance along with zero and negative ones.
  if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  RayCallback cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.from = ToBt(origin);
  // Capping first keeps the end point finite: infinity times a zero direction component would be
  // NaN.
  cb.to = ToBt(origin + dir * std::min<float>(maxDistance, LONGEST_RAY));
  cb.all = all;
  world.rayTest(cb.from, cb.to, cb);
  if (all) {
    std::sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance || (a.distance == b.distance && a.collider->id() < b.collider->id());
    });
    return !all->empty();
  }
  if (!cb.best.collider) return false;
  if (best) *best = cb.best;
  return true;
}

void SphereOverlap(btCollisionWorld& world, Vector3 center, float radius, uint32_t layerMask,
                   QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  // A zero radius is allowed and tests a single point.
  if (!(radius >= 0.0f)) return;
  struct Gather : btBroadphaseAabbCallback {
    std::vector<Collider*>* out;
    btVector3 center;
    btScalar radius;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    void Test(const ColliderState& c) {
      if (Accepts(c, mask, triggers) && SphereTouchesShape(*c.shape, WorldOf(c), center, radius))
        out->push_back(c.collider);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() != BODY_OBJECT) {
        Test(*static_cast<const ColliderState*>(o->getUserPointer()));
      } else {
        for (const ColliderState* c : static_cast<const BodyState*>(o->getUserPointer())->solids) Test(*c);
      }
      return true;
    }
  } gather;
  gather.out = &out;
  gather.center = ToBt(center);
  gather.radius = radius;
  gather.mask = layerMask;
  gather.triggers = triggers;
  const btVector3 extent(radius, radius, radius);
  world.getBroadphase()->aabbTest(gather.center - extent, gather.center + extent, gather);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

}  // namespace engine
