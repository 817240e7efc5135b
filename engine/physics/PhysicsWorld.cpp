/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies. Solids under a body
 * make up its shape, triggers under a body follow it as objects of their own, and colliders
 * without a body are static objects. A fixed step reads transforms changed by code into Bullet,
 * simulates once, writes dynamic bodies back and then handles contacts; frame updates in between
 * place interpolating bodies between their last two placements. The matrix and change count stored
 * in BodyState tell this code's own transform writes from those of others, so a write to a body's
 * transform here must refresh both.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSceneTypes.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Compares bits, not values: -0 and 0 differ, which at worst counts as a move that changes
// nothing.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
// The placement's translation, and its rotation-and-scale part, taken apart.
bool SameTranslation(const Matrix4x4& a, const Matrix4x4& b) {
  return std::memcmp(a.m + 12, b.m + 12, 3 * sizeof(float)) == 0;
}
bool SameBasis(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, 12 * sizeof(float)) == 0; }

// The collider's own frame in the world: the object's placement moved by the scaled centre.
btTransform ColliderFrame(const Collider& c, Vector3 scale) {
  // Scale is applied to the centre here and built into the shape by CreateShape; the btTransform
  // carries rotation and position alone.
  const Transform& t = *c.transform();
  const Quaternion rotation = t.rotation();
  return btTransform(ToBt(rotation), ToBt(t.position() + rotation * Vector3::Scale(c.center(), scale)));
}

btTransform BodyFrame(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// Per-step drag in the style of v ← v / (1 + drag·dt), expressed as Bullet's damping.
btScalar DampingFor(float drag) {
  if (drag <= 0.0f) return 0;
  const double dt = Time::FIXED_STEP;
  // Bullet multiplies velocity by (1 - damping)^dt in a step, so the wanted per-step factor is
  // raised to 1/dt to cancel that exponent. With a step of 0.02 and drag 1 the factor is 1/1.02,
  // about 0.98; its 50th power is about 0.37, and the damping about 0.63.
  const double perStep = 1.0 / (1.0 + drag * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

struct PhysicsWorld::Impl {
  // One party of a possible pair, reduced to what the pair rules need. A null body marks a static
  // object; a trigger following a body has both body and single set.
  struct Side {
    BodyState* body = nullptr;
    ColliderState* single = nullptr;  // an object of its own
    bool trigger = false;
    bool kinematic = false;
    int layer = 0;
  };

  // Takes the place of Bullet's group and mask check, which is why objects are added with the
  // default groups. Accepted pairs persist, so a change of rule has to be followed by
  // refreshBroadphaseProxy.
  struct PairFilter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ShouldPair(impl->Describe(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                              impl->Describe(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
  };

  // Bullet's pools hold 4096 contact manifolds up front (3.4 MB); a map's busiest moments touch
  // under a hundred, and past the pool Bullet allocates, so a quarter is ample.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 1024;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return sizes;
  }
  // The order of these members matters: later ones are constructed from the addresses of earlier
  // ones, and destruction runs in reverse.
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;

  // Row a has bit b set when layers a and b ignore each other. Both rows are kept mirrored, so one
  // lookup answers for either order.
  uint32_t ignoredLayers[32] = {};
  std::vector<uint64_t> ignoredPairs;  // sorted pair keys
  std::vector<BodyState*> bodies;
  std::vector<ColliderState*> ownObjects;  // static colliders and triggers, their transforms watched
  std::vector<Transform*> movedOwn;        // those of their transforms that moved, this step
  std::vector<Collider*> movedColliders;
  unsigned layerChangesSeen = 0;  // objects change layer rarely: look only after one did
  ContactTracker contacts;
  std::vector<Collider*> overlaps;

  Impl() {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Sleeping objects keep their bounds; we refresh those we move ourselves.
    world.setForceUpdateAllAabbs(false);
  }

  // --- pair rules ---

  Side Describe(const btCollisionObject* o) const {
    Side s;
    if (o->getUserIndex() == BODY_OBJECT) {
      s.body = static_cast<BodyState*>(o->getUserPointer());
      s.layer = s.body->layer;
    } else {
      s.single = static_cast<ColliderState*>(o->getUserPointer());
      s.body = s.single->body;
      s.trigger = s.single->collider->isTrigger();
      s.layer = s.single->layer;
    }
    s.kinematic = s.body && s.body->body->isKinematicObject();
    return s;
  }

  // PairKey puts the smaller id in the upper half, so the ids may come in either order: 7 and 3
  // give (3 << 32) | 7 both ways.
  bool PairIgnored(uint32_t a, uint32_t b) const {
    return !ignoredPairs.empty() && std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b));
  }

  // True when every collider of one side is ignored with every collider of the other.
  bool AllIgnored(const Side& a, const Side& b) const {
    if (ignoredPairs.empty()) return false;
    // Bullet pairs whole objects, so a body with several solids may be dropped from pairing only
    // when no combination is left to touch. One ignored solid out of two leaves the pair alive. A
    // body with no solids counts as ignored, as there is nothing to disagree.
    auto each = [](const Side& s, const auto& f) {
      if (s.single) return f(s.single->collider->id());
      for (ColliderState* c : s.body->solids)
        if (!f(c->collider->id())) return false;
      return true;
    };
    return each(a, [&](uint32_t ia) { return each(b, [&](uint32_t ib) { return PairIgnored(ia, ib); }); });
  }

  bool ShouldPair(const Side& a, const Side& b) const {
    // Without a body on either side both objects are static, so the pair is dropped even if one is
    // a trigger.
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (ignoredLayers[a.layer & 31] & (1u << (b.layer & 31))) return false;
    if (AllIgnored(a, b)) return false;
    // Pushing needs at least one dynamic side: kinematic against static or kinematic is dropped.
    // With a trigger involved the pair stays, so a kinematic body still enters a static trigger.
    if (!a.trigger && !b.trigger) return (a.body && !a.kinematic) || (b.body && !b.kinematic);
    return true;
  }

  // --- building Bullet objects ---

  static bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && t.getBasis() == btMatrix3x3::getIdentity();
  }

  static void BoundsOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  }

  void WakeAround(const btCollisionObject& o) {
    btVector3 lo, hi;
    BoundsOf(o, lo, hi);
    WakeWithin(lo, hi);
  }

  // Matches broadphase bounds, so bodies that are merely near may be woken as well. Static and
  // kinematic objects are passed over because activate(true) would override the state chosen for
  // them.
  void WakeWithin(const btVector3& lo, const btVector3& hi) {
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!other->isStaticOrKinematicObject()) other->activate(true);
        return true;
      }
    } waker;
    broadphase.aabbTest(lo, hi, waker);
  }

  // Frees the previous shape at once. A caller whose Bullet object still uses it has to take that
  // object out of the world, or hold the old shape until the new one is set.
  void BuildShape(ColliderState& c, Vector3 scale) {
    c.scale = scale;
    c.shape.reset(c.collider->CreateShape(scale));
  }

  // The placement is set before the object joins the world, since its first bounds are computed
  // from it. The state's address becomes the user pointer, so a ColliderState must stay where it
  // is while registered.
  void AddOwnObject(ColliderState& c, const btTransform& placement) {
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserIndex(COLLIDER_OBJECT);
    o.setUserPointer(&c);
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger following a body is kinematic because it is moved by hand at each step.
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(c.collider->friction());
    o.setWorldTransform(placement);
    o.setInterpolationWorldTransform(placement);
    // Static objects "sleep": Bullet then neither refreshes their bounds nor tests them against sleeping bodies.
    o.forceActivationState(c.body ? ACTIVE_TAG : ISLAND_SLEEPING);
    world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    WakeAround(o);
  }

  // Afterwards c.object is null: an own object exists exactly while it is in the world.
  void RemoveOwnObject(ColliderState& c) {
    if (!c.object) return;
    if (c.object->getBroadphaseHandle()) {
      // Done while the object is still in place, so that bodies resting on it wake and react to
      // its absence.
      WakeAround(*c.object);
      world.removeCollisionObject(c.object.get());
    }
    c.object.reset();
  }

  // Puts a registered collider into Bullet: into its body, beside it (a trigger), or static.
  void Place(ColliderState& c) {
    // Expects a state that is in no list and has no object, as after Register or Unplace. Body,
    // layer, scale and trigger flag are read afresh here, so Unplace followed by Place takes up a
    // change in any of them.
    Collider& collider = *c.collider;
    Rigidbody* rb = FindBody(collider);
    c.body = rb ? rb->_state : nullptr;
    c.transform = collider.transform();
    c.layer = collider.gameObject()->layer();
    const Vector3 scale = collider.transform()->lossyScale();
    BuildShape(c, scale);
    const btTransform frame = ColliderFrame(collider, scale);
    c.placed = collider.transform()->localToWorldMatrix();
    if (c.body) {
      // The collider's frame relative to the body: with the body at y 10 and the collider at y 12,
      // both unrotated, the offset is y 2.
      c.localToBody = BodyFrame(*c.body->rigidbody->transform()).inverse() * frame;
      if (collider.isTrigger()) {
        c.body->triggers.push_back(&c);
        AddOwnObject(c, c.body->body->getWorldTransform() * c.localToBody);
      } else {
        c.body->solids.push_back(&c);
        RebuildBody(*c.body);
      }
    } else {
      ownObjects.push_back(&c);
      collider.transform()->Watch();
      AddOwnObject(c, frame);
    }
  }

  // Takes a collider out of Bullet; its contacts are untouched.
  void Unplace(ColliderState& c) {
    // By membership, not by the trigger flag: SetTrigger changes the flag before the rebuild.
    if (c.body && c.childIndex >= 0) {
      std::erase(c.body->solids, &c);
      c.childIndex = -1;
      BodyState* body = c.body;
      c.body = nullptr;
      RebuildBody(*body);
    } else {
      RemoveOwnObject(c);
      if (c.body) std::erase(c.body->triggers, &c);
      if (std::erase(ownObjects, &c) > 0) c.collider->transform()->Unwatch();
      c.body = nullptr;
    }
    // Freed last: until RebuildBody or RemoveOwnObject is done, Bullet still refers to this shape.
    c.shape.reset();
  }

  // The nearest registered body wins, starting at the collider's own object and going up. A
  // Rigidbody without state is passed over, which lets colliders join a body further up while
  // theirs is being unregistered.
  static Rigidbody* FindBody(const Collider& c) {
    if (!c.CanJoinBody()) return nullptr;
    for (Transform* t = c.transform(); t; t = t->parent()) {
      if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->_state) return rb;
    }
    return nullptr;
  }

  // Applies solids and settings by taking the body out of the world and adding it again, so that
  // Bullet drops contacts cached for the old shape. It renumbers childIndex from the order of
  // solids, which ResolveCollider relies on, and leaves the body awake. It also serves a body not
  // yet in the world.
  void RebuildBody(BodyState& b) {
    btRigidBody& body = *b.body;
    const bool inWorld = body.isInWorld();
    const btVector3 velocity = body.getLinearVelocity(), spin = body.getAngularVelocity();
    if (inWorld) {
      WakeAround(body);
      world.removeRigidBody(&body);
    }
    // A single solid at the body's origin is used directly; an offset one, several, or none need
    // the compound.
    b.usesCompound = !(b.solids.size() == 1 && IsIdentity(b.solids.front()->localToBody));
    if (b.usesCompound) {
      b.compound = std::make_unique<btCompoundShape>();
      for (size_t i = 0; i < b.solids.size(); ++i) {
        b.solids[i]->childIndex = static_cast<int>(i);
        b.compound->addChildShape(b.solids[i]->localToBody, b.solids[i]->shape.get());
      }
      body.setCollisionShape(b.compound.get());
    } else {
      b.solids.front()->childIndex = 0;
      body.setCollisionShape(b.solids.front()->shape.get());
      b.compound.reset();
    }
    if (!b.solids.empty()) body.setFriction(b.solids.front()->collider->friction());
    const Rigidbody& rb = *b.rigidbody;
    // Flags are read before setMassProps and written after it: Bullet marks a body of mass 0 as
    // static there, and a body turned kinematic must not keep that mark.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body.setMassProps(0, btVector3(0, 0, 0));
      // Kinematic bodies must not fall asleep, or Bullet would stop deriving their velocity from
      // their movement.
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Bullet reads mass 0 as immovable, so a dynamic body gets at least a tiny mass.
      const btScalar mass = std::max(rb.mass(), 1e-7f);
      btVector3 inertia(0, 0, 0);
      if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.forceActivationState(ACTIVE_TAG);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
    const int frozen = rb.constraints();
    body.setLinearFactor(btVector3(frozen & FREEZE_POSITION_X ? 0 : 1, frozen & FREEZE_POSITION_Y ? 0 : 1,
                                   frozen & FREEZE_POSITION_Z ? 0 : 1));
    body.setAngularFactor(btVector3(frozen & FREEZE_ROTATION_X ? 0 : 1, frozen & FREEZE_ROTATION_Y ? 0 : 1,
                                    frozen & FREEZE_ROTATION_Z ? 0 : 1));
    // Fast bodies (a dive, a throw) must not tunnel through thin ground.
    btVector3 centre;
    btScalar radius = 0;
    if (!b.solids.empty()) body.getCollisionShape()->getBoundingSphere(centre, radius);
    // With a bounding radius of 0.5, a move longer than 0.25 in one step is swept with a sphere of
    // radius 0.2. A body without solids gets 0, which turns the sweep off.
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
    if (rb.useGravity()) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Comes after setMassProps, because Bullet stores gravity as a force scaled by mass. The flag
    // set above keeps the world from handing its own gravity to a body that opted out.
    body.setGravity(rb.useGravity() ? world.getGravity() : btVector3(0, 0, 0));
    if (!rb.isKinematic()) {
      // Frozen axes lose their motion too, not only the solver's share of it.
      body.setLinearVelocity(velocity * body.getLinearFactor());
      body.setAngularVelocity(spin * body.getAngularFactor());
    }
  }

  // --- the step ---

  void PlaceFollowingTriggers(BodyState& b) {
    for (ColliderState* t : b.triggers) {
      if (t->collider->gameObject()->layer() != t->layer) {
        t->layer = t->collider->gameObject()->layer();
        world.refreshBroadphaseProxy(t->object.get());
      }
      // Animated parts move their triggers (hitboxes) relative to the body: measure it afresh.
      t->localToBody =
          BodyFrame(*b.rigidbody->gameObject()->transform()).inverse() * ColliderFrame(*t->collider, t->scale);
      // Both frames above come from the drawn scene, so the offset between them is free of
      // interpolation lag and can be applied to the simulated placement.
      t->object->setWorldTransform(b.body->getWorldTransform() * t->localToBody);
      t->object->setActivationState(b.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
      world.updateSingleAabb(t->object.get());
    }
  }

  // Gives the body's colliders shapes for a new world scale. Solids can drop their shapes at once
  // since the body is out of the world; triggers stay in it, so an old shape is held until the
  // object has the new one and its cached pairs are cleaned.
  void RescaleBody(BodyState& b, Vector3 scale) {
    b.scale = scale;
    // Out of the world before its shapes go: Bullet still refers to them.
    if (b.body->isInWorld()) {
      WakeAround(*b.body);
      world.removeRigidBody(b.body.get());
    }
    for (ColliderState* c : b.solids) {
      BuildShape(*c, c->collider->transform()->lossyScale());
      c->localToBody = BodyFrame(*b.rigidbody->transform()).inverse() * ColliderFrame(*c->collider, c->scale);
    }
    for (ColliderState* t : b.triggers) {
      std::unique_ptr<btCollisionShape> old = std::move(t->shape);
      BuildShape(*t, t->collider->transform()->lossyScale());
      t->localToBody = BodyFrame(*b.rigidbody->transform()).inverse() * ColliderFrame(*t->collider, t->scale);
      t->object->setCollisionShape(t->shape.get());
      world.getPairCache()->cleanProxyFromPairs(t->object->getBroadphaseHandle(), &dispatcher);
    }
    RebuildBody(b);
  }

  // Runs before the simulation step. For a body the order matters: layer, then changes made to the
  // transform, then requested moves, which override them, then the record of where the step
  // starts, and triggers last so they follow the final placement.
  void PickUpMovedTransforms() {
    const bool layersChanged = GameObject::LayerChanges() != layerChangesSeen;
    layerChangesSeen = GameObject::LayerChanges();
    for (BodyState* b : bodies) {
      btRigidBody& body = *b->body;
      const Transform& t = *b->rigidbody->gameObject()->transform();
      if (layersChanged && b->rigidbody->gameObject()->layer() != b->layer) {
        b->layer = b->rigidbody->gameObject()->layer();
        world.refreshBroadphaseProxy(&body);
      }
      // The change count is a cheap first test; the matrix comparison then filters out writes that
      // changed nothing.
      if (t.changeCount() != b->writtenChange && !SameMatrix(t.localToWorldMatrix(), b->written)) {
        const Vector3 scale = t.lossyScale();
        if (!(scale == b->scale)) RescaleBody(*b, scale);
        // Only what code changed is taken: a body turned every step (steering) keeps the position
        // it simulated, not the interpolated one it was drawn at.
        const btTransform fromCode = BodyFrame(t);
        btTransform placement = body.getWorldTransform();
        // If code turned an object drawn at x 1.9 whose body is at x 2, the translation still
        // equals the written one, so the body stays at 2 and takes the rotation alone.
        if (!SameTranslation(t.localToWorldMatrix(), b->written)) placement.setOrigin(fromCode.getOrigin());
        if (!SameBasis(t.localToWorldMatrix(), b->written)) placement.setBasis(fromCode.getBasis());
        body.setWorldTransform(placement);
        // Bullet gets a kinematic body's velocity from the gap between its interpolation and world
        // placements, so that gap is left open; for a dynamic body the two are kept together.
        if (!body.isKinematicObject()) body.setInterpolationWorldTransform(placement);
        body.activate(true);
        world.updateSingleAabb(&body);
        b->written = t.localToWorldMatrix();
        b->writtenChange = t.changeCount();
      }
      if (b->movePending || b->rotationPending) {
        btTransform placement = body.getWorldTransform();
        if (b->movePending) placement.setOrigin(b->movePosition);
        if (b->rotationPending) placement.setRotation(b->moveRotation);
        b->movePending = b->rotationPending = false;
        body.setWorldTransform(placement);
        if (!body.isKinematicObject()) body.setInterpolationWorldTransform(placement);
        body.activate(true);
        world.updateSingleAabb(&body);
        // The transform goes along now: a kinematic body is not written back after the step.
        Transform& moved = *b->rigidbody->gameObject()->transform();
        moved.SetPositionAndRotation(FromBt(placement.getOrigin()), FromBt(placement.getRotation()));
        b->written = moved.localToWorldMatrix();
        b->writtenChange = moved.changeCount();
      }
      // Start of the step: Interpolate draws from here, and WriteBackPlacements compares with it
      // to see whether the body moved.
      b->previous = body.getWorldTransform();
      b->velocityBeforeStep = body.getLinearVelocity();
      PlaceFollowingTriggers(*b);
    }
    if (layersChanged) {
      for (ColliderState* c : ownObjects) {
        if (c->collider->gameObject()->layer() == c->layer) continue;
        c->layer = c->collider->gameObject()->layer();
        world.refreshBroadphaseProxy(c->object.get());
      }
    }
    // Only the transforms that moved: the static colliders of the whole chain of maps are many.
    Transform::TakeWatchedMoves(movedOwn);
    for (Transform* moved : movedOwn) {
      movedColliders.clear();
      moved->gameObject()->GetComponents<Collider>(movedColliders);
      for (Collider* collider : movedColliders) {
        // Moves are handed to whichever world steps; another world's colliders (a second engine
        // in a test) are not ours to place.
        ColliderState* c = collider->_state;
        if (c && c->world == this && !c->body && c->object) PlaceMovedOwnObject(*c);
      }
    }
  }

  // Follows a static collider or a trigger of its own whose transform moved.
  void PlaceMovedOwnObject(ColliderState& c) {
    const Transform& t = *c.transform;
    if (t.changeCount() == c.placedChange) return;
    c.placedChange = t.changeCount();
    if (SameMatrix(t.localToWorldMatrix(), c.placed)) return;
    c.placed = t.localToWorldMatrix();
    // The old bounds are taken before shape and placement change. A slab jumping from y 0..1 to y
    // 5..6 then wakes what lies anywhere between 0 and 6.
    btVector3 lo, hi;
    BoundsOf(*c.object, lo, hi);
    const Vector3 scale = t.lossyScale();
    if (!(scale == c.scale)) {
      std::unique_ptr<btCollisionShape> old = std::move(c.shape);
      BuildShape(c, scale);
      c.object->setCollisionShape(c.shape.get());
      // Cached contact algorithms belong to the old shape.
      world.getPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &dispatcher);
    }
    c.object->setWorldTransform(ColliderFrame(*c.collider, scale));
    world.updateSingleAabb(c.object.get());
    // Everything between where it was and where it is now: a jump past a sleeping body (water
    // risen at once) must wake it too.
    btVector3 newLo, newHi;
    BoundsOf(*c.object, newLo, newHi);
    lo.setMin(newLo);
    hi.setMax(newHi);
    WakeWithin(lo, hi);
  }

  // Sends simulated placements to the scene. Kinematic bodies are driven by code, and unmoved ones
  // are skipped to avoid needless transform changes. Recording the written matrix and its count
  // keeps the next step from taking this write for a move made by code.
  void WriteBackPlacements() {
    for (BodyState* b : bodies) {
      btRigidBody& body = *b->body;
      b->current = body.getWorldTransform();
      if (body.isKinematicObject() || b->current == b->previous) continue;
      Transform& t = *b->rigidbody->gameObject()->transform();
      t.SetPositionAndRotation(FromBt(b->current.getOrigin()), FromBt(b->current.getRotation()));
      b->written = t.localToWorldMatrix();
      b->writtenChange = t.changeCount();
    }
  }

  // Draws a body between its last two placements, so it trails the simulation by up to one step.
  // With a step of 0.02 and game time 0.005 past the last one, alpha is 0.25. The Bullet body
  // itself keeps its simulated placement.
  void Interpolate() {
    const float alpha = std::clamp((Time::GameTime() - Time::FixedTime()) / Time::FIXED_STEP, 0.0f, 1.0f);
    for (BodyState* b : bodies) {
      if (b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate || b->body->isKinematicObject() ||
          !b->body->isActive())
        continue;
      Transform& t = *b->rigidbody->gameObject()->transform();
      if (t.changeCount() != b->writtenChange && !SameMatrix(t.localToWorldMatrix(), b->written)) {
        continue;  // moved by code since the step
      }
      const btVector3 position = b->previous.getOrigin().lerp(b->current.getOrigin(), alpha);
      const btQuaternion rotation = b->previous.getRotation().slerp(b->current.getRotation(), alpha);
      t.SetPositionAndRotation(FromBt(position), FromBt(rotation));
      b->written = t.localToWorldMatrix();
      b->writtenChange = t.changeCount();
    }
  }
};

// ---------------------------------------------------------------------------------------------

namespace {
// The world of the running engine, kept here because queries ask for it many times a frame.
PhysicsWorld* g_current = nullptr;
}  // namespace

// Remembers the world that was current, so that worlds made and destroyed in nested order restore
// each other. The initializer reads g_current before the constructor's body replaces it.
PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()), _previous(g_current) {
  g_current = this;
  RegisterPhysicsSceneTypes();
}

PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = _previous;
  // Normally every component has left already (the engine destroys objects before systems);
  // whatever remains is taken out of Bullet before the Bullet world goes.
  Impl& m = *_impl;
  for (ColliderState* c : m.ownObjects) c->collider->transform()->Unwatch();
  // A collider sits either in ownObjects or in one list of its body, so no state is deleted twice
  // below.
  std::vector<ColliderState*> colliders = m.ownObjects;
  for (BodyState* b : m.bodies) {
    colliders.insert(colliders.end(), b->solids.begin(), b->solids.end());
    colliders.insert(colliders.end(), b->triggers.begin(), b->triggers.end());
  }
  for (ColliderState* c : colliders) {
    if (c->object && c->object->getBroadphaseHandle()) m.world.removeCollisionObject(c->object.get());
    c->collider->_state = nullptr;
    delete c;
  }
  for (BodyState* b : m.bodies) {
    if (b->body->isInWorld()) m.world.removeRigidBody(b->body.get());
    b->rigidbody->_state = nullptr;
    delete b;
  }
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::OnFixedStep() {
  Impl& m = *_impl;
  m.PickUpMovedTransforms();
  // Zero substeps makes Bullet advance exactly once by the given time instead of splitting it or
  // saving it up.
  m.world.stepSimulation(Time::FIXED_STEP, 0, Time::FIXED_STEP);
  m.WriteBackPlacements();
  // After the write-back, so that whatever Dispatch sets off sees the transforms of this step.
  m.contacts.Update(m.dispatcher, m.ignoredPairs);
  m.contacts.Dispatch();
}

void PhysicsWorld::OnUpdate() { _impl->Interpolate(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(_impl->world.getGravity()); }
void PhysicsWorld::SetGravity(Vector3 gravity) {
  _impl->world.setGravity(ToBt(gravity));
  for (BodyState* b : _impl->bodies) {
    if (!b->rigidbody->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
    b->body->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("physics", "IgnoreLayerCollision: layers are 0 to 31");
    return;
  }
  auto set = [&](int a, int b) {
    if (ignore) {
      // Layers 3 and 8 set bit 8 in row 3 and, through the second call, bit 3 in row 8.
      _impl->ignoredLayers[a] |= 1u << b;
    } else {
      _impl->ignoredLayers[a] &= ~(1u << b);
    }
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Existing pairs were accepted under the old rule: let the broadphase ask again.
  for (BodyState* b : _impl->bodies) {
    _impl->world.refreshBroadphaseProxy(b->body.get());
    for (ColliderState* t : b->triggers) _impl->world.refreshBroadphaseProxy(t->object.get());
  }
  for (ColliderState* c : _impl->ownObjects) _impl->world.refreshBroadphaseProxy(c->object.get());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return (_impl->ignoredLayers[layer1] >> layer2) & 1u;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  auto& pairs = _impl->ignoredPairs;
  const uint64_t key = PairKey(a.id(), b.id());
  // Inserting at the lower bound keeps the keys sorted and free of duplicates, as PairIgnored's
  // binary search needs.
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
  const bool present = it != pairs.end() && *it == key;
  if (ignore && !present) pairs.insert(it, key);
  if (!ignore && present) pairs.erase(it);
  for (Collider* c : {&a, &b}) {
    ColliderState* s = c->_state;
    if (!s) continue;
    // A solid inside a body has no object of its own, so the body's pairs are asked about again.
    btCollisionObject* o = s->object ? s->object.get() : (s->body ? s->body->body.get() : nullptr);
    if (o && o->getBroadphaseHandle()) {
      _impl->world.refreshBroadphaseProxy(o);
      o->activate(true);
    }
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return _impl->PairIgnored(a.id(), b.id());
}

void PhysicsWorld::ColliderDestroyed(const Collider& collider) {
  // A key holds one id in each half, so both are checked. Erasing keeps the remaining keys in
  // order.
  std::erase_if(_impl->ignoredPairs, [&](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == collider.id() || static_cast<uint32_t>(key) == collider.id();
  });
}

// --- registration ---

void PhysicsWorld::Register(Collider& collider) {
  if (collider._state) return;
  auto* state = new ColliderState;
  state->collider = &collider;
  state->world = _impl.get();
  collider._state = state;
  _impl->Place(*state);
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderState* state = collider._state;
  if (!state) return;
  // Asked before Unplace, which cuts the link to the body; the contacts are then ended with the
  // object found here.
  GameObject* bodyObject = ContactTracker::BodyObjectOf(collider);
  _impl->Unplace(*state);
  collider._state = nullptr;
  delete state;
  _impl->contacts.End(collider, bodyObject);
}

// Keeps the same state and ends no contacts, unlike Unregister followed by Register.
void PhysicsWorld::Rebuild(Collider& collider) {
  ColliderState* state = collider._state;
  if (!state) return;
  _impl->Unplace(*state);
  _impl->Place(*state);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb._state) return;
  auto* b = new BodyState;
  b->rigidbody = &rb;
  // Set before the children are searched below, since FindBody passes over bodies without state.
  rb._state = b;
  Transform& t = *rb.transform();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, nullptr);
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(BODY_OBJECT);
  b->body->setUserPointer(b);
  b->body->setSleepingThresholds(0.1f, 0.1f);
  b->body->setWorldTransform(BodyFrame(t));
  b->body->setInterpolationWorldTransform(BodyFrame(t));
  b->previous = b->current = BodyFrame(t);
  b->written = t.localToWorldMatrix();
  b->scale = t.lossyScale();
  b->layer = rb.gameObject()->layer();
  _impl->bodies.push_back(b);
  // An empty compound until colliders join; the body still falls.
  b->solids.clear();
  _impl->RebuildBody(*b);
  b->body->setLinearVelocity(ToBt(rb._velocity));
  b->body->setAngularVelocity(ToBt(rb._angularVelocity));
  // Colliders already in place below this body now belong to it.
  std::vector<Collider*> colliders;
  rb.GetComponentsInChildren<Collider>(colliders);
  for (Collider* c : colliders) {
    // Colliders below a nearer registered body stay with that one.
    if (c->_state && Impl::FindBody(*c) == &rb) Rebuild(*c);
  }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyState* b = rb._state;
  if (!b) return;
  // Saved on the component, so a later Register can resume the motion.
  rb._velocity = FromBt(b->body->getLinearVelocity());
  rb._angularVelocity = FromBt(b->body->getAngularVelocity());
  if (b->body->isInWorld()) {
    _impl->WakeAround(*b->body);
    _impl->world.removeRigidBody(b->body.get());
  }
  std::erase(_impl->bodies, b);
  // Cleared before Place runs, or FindBody would return this body again.
  rb._state = nullptr;
  // Its colliders stay, now static or joined to a body further up.
  std::vector<ColliderState*> orphans = b->solids;
  orphans.insert(orphans.end(), b->triggers.begin(), b->triggers.end());
  // Brings the states back to the unplaced condition Place expects. Resetting childIndex to -1
  // matters, as Unplace takes any index from 0 up for a solid.
  for (ColliderState* c : orphans) {
    _impl->RemoveOwnObject(*c);
    c->body = nullptr;
    c->childIndex = -1;
    c->shape.reset();
  }
  delete b;
  for (ColliderState* c : orphans) _impl->Place(*c);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  // Any setting goes through the full rebuild, which also wakes the body.
  if (BodyState* b = rb._state) _impl->RebuildBody(*b);
}

// --- queries ---

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  return RayTest(_impl->world, origin, direction, maxDistance, layerMask, triggers, hit, nullptr);
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  RayTest(_impl->world, origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
}

// Returns a buffer shared by the calls on this world. Its contents last until the next
// OverlapSphere, so a caller that queries again while reading them has to copy first.
const std::vector<Collider*>& PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                          QueryTriggerInteraction triggers) {
  SphereOverlap(_impl->world, center, radius, layerMask, triggers, _impl->overlaps);
  return _impl->overlaps;
}

}  // namespace engine
