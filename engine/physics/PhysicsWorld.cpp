#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Rays of "infinite" length stop here; maps are a few hundred units across.
constexpr btScalar LONGEST_RAY = 100000;

uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// The collider's own frame in the world: the object's placement moved by the scaled centre.
btTransform ColliderFrame(const Collider& c, Vector3 scale) {
  const Transform& t = *c.transform();
  const Quaternion rotation = t.rotation();
  return btTransform(ToBt(rotation), ToBt(t.position() + rotation * Vector3::Scale(c.center(), scale)));
}

btTransform BodyFrame(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// Per-step drag in the style of v ← v / (1 + drag·dt), expressed as Bullet's damping.
btScalar DampingFor(float drag) {
  if (drag <= 0.0f) return 0;
  const double dt = Time::FIXED_STEP;
  const double perStep = 1.0 / (1.0 + drag * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

void CallOnObject(GameObject* go, const auto& call) {
  if (!go || !go->activeInHierarchy()) return;
  // Index loop: a callback may add components.
  for (size_t i = 1; i < go->Components().size(); ++i) {
    Component* c = go->Components()[i];
    if (c->IsActiveAndEnabled()) call(*c);
  }
}

}  // namespace

struct PhysicsWorld::Impl {
  struct ActivePair {
    uint64_t key;
    Collider* a;  // lower id
    Collider* b;
    bool trigger;
    bool entered;
    const btPersistentManifold* manifold;  // valid only while collecting
    bool aIsBody0;
  };
  struct Event {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool enter;
    int collision;  // index of a's Collision; b's follows it
  };
  struct Side {
    BodyState* body = nullptr;
    ColliderState* single = nullptr;  // an object of its own
    bool trigger = false;
    bool kinematic = false;
    int layer = 0;
  };

  struct PairFilter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ShouldPair(impl->Describe(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                              impl->Describe(static_cast<const btCollisionObject*>(p1->m_clientObject)));
    }
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;

  uint32_t ignoredLayers[32] = {};
  std::vector<uint64_t> ignoredPairs;  // sorted pair keys
  std::vector<BodyState*> bodies;
  std::vector<ColliderState*> ownObjects;  // static colliders and triggers
  std::vector<ActivePair> active, next;
  std::vector<Event> events, enters;
  std::vector<Collision> collisions;
  int collisionCount = 0;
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

  bool PairIgnored(uint32_t a, uint32_t b) const {
    return !ignoredPairs.empty() && std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b));
  }

  // True when every collider of one side is ignored with every collider of the other.
  bool AllIgnored(const Side& a, const Side& b) const {
    if (ignoredPairs.empty()) return false;
    auto each = [](const Side& s, const auto& f) {
      if (s.single) return f(s.single->collider->id());
      for (ColliderState* c : s.body->solids)
        if (!f(c->collider->id())) return false;
      return true;
    };
    return each(a, [&](uint32_t ia) { return each(b, [&](uint32_t ib) { return PairIgnored(ia, ib); }); });
  }

  bool ShouldPair(const Side& a, const Side& b) const {
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (ignoredLayers[a.layer & 31] & (1u << (b.layer & 31))) return false;
    if (AllIgnored(a, b)) return false;
    if (!a.trigger && !b.trigger) return (a.body && !a.kinematic) || (b.body && !b.kinematic);
    return true;
  }

  ColliderState* Resolve(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() != BODY_OBJECT) return static_cast<ColliderState*>(o->getUserPointer());
    const auto* b = static_cast<const BodyState*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (!b->usesCompound) return b->solids.front();
    return childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()) ? b->solids[static_cast<size_t>(childIndex)]
                                                                                : nullptr;
  }

  // --- building Bullet objects ---

  static bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && t.getBasis() == btMatrix3x3::getIdentity();
  }

  void WakeAround(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!other->isStaticOrKinematicObject()) other->activate(true);
        return true;
      }
    } waker;
    broadphase.aabbTest(lo, hi, waker);
  }

  void BuildShape(ColliderState& c, Vector3 scale) {
    c.scale = scale;
    c.shape.reset(c.collider->CreateShape(scale));
  }

  void AddOwnObject(ColliderState& c, const btTransform& placement) {
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserIndex(COLLIDER_OBJECT);
    o.setUserPointer(&c);
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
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
      WakeAround(*c.object);
      world.removeCollisionObject(c.object.get());
    }
    c.object.reset();
  }

  // Puts a registered collider into Bullet: into its body, beside it (a trigger), or static.
  void Place(ColliderState& c) {
    Collider& collider = *c.collider;
    Rigidbody* rb = FindBody(collider);
    c.body = rb ? rb->_state : nullptr;
    c.layer = collider.gameObject()->layer();
    const Vector3 scale = collider.transform()->lossyScale();
    BuildShape(c, scale);
    const btTransform frame = ColliderFrame(collider, scale);
    c.placed = collider.transform()->localToWorldMatrix();
    if (c.body) {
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
      std::erase(ownObjects, &c);
      c.body = nullptr;
    }
    c.shape.reset();
  }

  static Rigidbody* FindBody(const Collider& c) {
    if (!c.CanJoinBody()) return nullptr;
    for (Transform* t = c.transform(); t; t = t->parent()) {
      if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->_state) return rb;
    }
    return nullptr;
  }

  void RebuildBody(BodyState& b) {
    btRigidBody& body = *b.body;
    const bool inWorld = body.isInWorld();
    const btVector3 velocity = body.getLinearVelocity(), spin = body.getAngularVelocity();
    if (inWorld) {
      WakeAround(body);
      world.removeRigidBody(&body);
    }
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
    const Rigidbody& rb = *b.rigidbody;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body.setMassProps(0, btVector3(0, 0, 0));
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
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
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
    if (rb.useGravity()) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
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
      t->object->setWorldTransform(b.body->getWorldTransform() * t->localToBody);
      t->object->setActivationState(b.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
      world.updateSingleAabb(t->object.get());
    }
  }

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

  void PickUpMovedTransforms() {
    for (BodyState* b : bodies) {
      btRigidBody& body = *b->body;
      const Transform& t = *b->rigidbody->gameObject()->transform();
      if (b->rigidbody->gameObject()->layer() != b->layer) {
        b->layer = b->rigidbody->gameObject()->layer();
        world.refreshBroadphaseProxy(&body);
      }
      if (!SameMatrix(t.localToWorldMatrix(), b->written)) {
        const Vector3 scale = t.lossyScale();
        if (!(scale == b->scale)) RescaleBody(*b, scale);
        const btTransform placement = BodyFrame(t);
        body.setWorldTransform(placement);
        if (!body.isKinematicObject()) body.setInterpolationWorldTransform(placement);
        body.activate(true);
        world.updateSingleAabb(&body);
        b->written = t.localToWorldMatrix();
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
      }
      b->previous = body.getWorldTransform();
      b->velocityBeforeStep = body.getLinearVelocity();
      PlaceFollowingTriggers(*b);
    }
    for (ColliderState* c : ownObjects) {
      const Transform& t = *c->collider->gameObject()->transform();
      if (c->collider->gameObject()->layer() != c->layer) {
        c->layer = c->collider->gameObject()->layer();
        world.refreshBroadphaseProxy(c->object.get());
      }
      if (SameMatrix(t.localToWorldMatrix(), c->placed)) continue;
      c->placed = t.localToWorldMatrix();
      WakeAround(*c->object);
      const Vector3 scale = t.lossyScale();
      if (!(scale == c->scale)) {
        std::unique_ptr<btCollisionShape> old = std::move(c->shape);
        BuildShape(*c, scale);
        c->object->setCollisionShape(c->shape.get());
        // Cached contact algorithms belong to the old shape.
        world.getPairCache()->cleanProxyFromPairs(c->object->getBroadphaseHandle(), &dispatcher);
      }
      c->object->setWorldTransform(ColliderFrame(*c->collider, scale));
      world.updateSingleAabb(c->object.get());
      WakeAround(*c->object);
    }
  }

  void WriteBackPlacements() {
    for (BodyState* b : bodies) {
      btRigidBody& body = *b->body;
      b->current = body.getWorldTransform();
      if (body.isKinematicObject() || b->current == b->previous) continue;
      Transform& t = *b->rigidbody->gameObject()->transform();
      t.SetPositionAndRotation(FromBt(b->current.getOrigin()), FromBt(b->current.getRotation()));
      b->written = t.localToWorldMatrix();
    }
  }

  void Interpolate() {
    const float alpha = std::clamp((Time::GameTime() - Time::FixedTime()) / Time::FIXED_STEP, 0.0f, 1.0f);
    for (BodyState* b : bodies) {
      if (b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate || b->body->isKinematicObject() ||
          !b->body->isActive())
        continue;
      Transform& t = *b->rigidbody->gameObject()->transform();
      if (!SameMatrix(t.localToWorldMatrix(), b->written)) continue;  // moved by code since the step
      const btVector3 position = b->previous.getOrigin().lerp(b->current.getOrigin(), alpha);
      const btQuaternion rotation = b->previous.getRotation().slerp(b->current.getRotation(), alpha);
      t.SetPositionAndRotation(FromBt(position), FromBt(rotation));
      b->written = t.localToWorldMatrix();
    }
  }

  // --- contacts ---

  void CollectPairs() {
    next.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btManifoldPoint& p = m->getContactPoint(0);
      ColliderState* c0 = Resolve(m->getBody0(), p.m_index0);
      ColliderState* c1 = Resolve(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      Collider* a = c0->collider;
      Collider* b = c1->collider;
      if (PairIgnored(a->id(), b->id())) continue;
      const bool aIsBody0 = a->id() < b->id();
      if (!aIsBody0) std::swap(a, b);
      next.push_back({PairKey(a->id(), b->id()), a, b, a->isTrigger() || b->isTrigger(), false, m, aIsBody0});
    }
    // Keys repeat only for several manifolds of one collider pair; any one of them will do.
    std::sort(next.begin(), next.end(), [](const ActivePair& x, const ActivePair& y) { return x.key < y.key; });
    next.erase(std::unique(next.begin(), next.end(), [](const ActivePair& x, const ActivePair& y) { return x.key == y.key; }),
               next.end());
  }

  // Two reports, one per side, reusing earlier reports' storage.
  int NextCollisionPair() {
    const int index = collisionCount;
    collisionCount += 2;
    if (collisions.size() < static_cast<size_t>(collisionCount)) collisions.resize(static_cast<size_t>(collisionCount));
    collisions[static_cast<size_t>(index)].contacts.clear();
    collisions[static_cast<size_t>(index) + 1].contacts.clear();
    return index;
  }

  Vector3 VelocityBeforeStep(Collider* c) const {
    const ColliderState* s = c->_state;
    return s && s->body ? FromBt(s->body->velocityBeforeStep) : Vector3{};
  }

  // Fills the two sides' reports of a new contact while its manifold is still valid.
  int DescribeContact(const ActivePair& pair) {
    const int index = NextCollisionPair();
    Collision& forA = collisions[static_cast<size_t>(index)];
    Collision& forB = collisions[static_cast<size_t>(index) + 1];
    forA.collider = pair.b;
    forA.rigidbody = pair.b->attachedRigidbody();
    forB.collider = pair.a;
    forB.rigidbody = pair.a->attachedRigidbody();
    forA.relativeVelocity = VelocityBeforeStep(pair.a) - VelocityBeforeStep(pair.b);
    forB.relativeVelocity = -forA.relativeVelocity;
    const btPersistentManifold& m = *pair.manifold;
    for (int i = 0; i < m.getNumContacts(); ++i) {
      const btManifoldPoint& p = m.getContactPoint(i);
      const Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
      // Bullet's normal points from body 1 towards body 0.
      const Vector3 towardsA = pair.aIsBody0 ? FromBt(p.m_normalWorldOnB) : -FromBt(p.m_normalWorldOnB);
      forA.contacts.push_back({point, towardsA, p.getDistance(), pair.a, pair.b});
      forB.contacts.push_back({point, -towardsA, p.getDistance(), pair.b, pair.a});
    }
    return index;
  }

  // Exits first, then enters, each in key order.
  void DiffPairs() {
    events.clear();
    enters.clear();
    collisionCount = 0;
    size_t i = 0, j = 0;
    while (i < active.size() || j < next.size()) {
      if (j == next.size() || (i < active.size() && active[i].key < next[j].key)) {
        const ActivePair& gone = active[i++];
        if (gone.entered) events.push_back({gone.key, gone.a, gone.b, gone.trigger, false, -1});
      } else if (i == active.size() || next[j].key < active[i].key) {
        ActivePair& fresh = next[j++];
        enters.push_back({fresh.key, fresh.a, fresh.b, fresh.trigger, true, fresh.trigger ? -1 : DescribeContact(fresh)});
      } else {
        next[j].entered = active[i].entered;
        next[j].trigger = active[i].trigger;
        ++i;
        ++j;
      }
    }
    for (ActivePair& p : next) p.manifold = nullptr;
    active.swap(next);
    events.insert(events.end(), enters.begin(), enters.end());
  }

  ActivePair* FindActive(uint64_t key) {
    auto it = std::lower_bound(active.begin(), active.end(), key,
                               [](const ActivePair& p, uint64_t k) { return p.key < k; });
    return it != active.end() && it->key == key ? &*it : nullptr;
  }

  static void Deliver(Collider& self, GameObject* bodyObject, Collider& other, bool trigger, bool enter,
                      const Collision* report) {
    static const Collision EMPTY;
    auto call = [&](Component& c) {
      if (trigger) {
        enter ? c.OnTriggerEnter(other) : c.OnTriggerExit(other);
      } else if (enter) {
        c.OnCollisionEnter(*report);
      } else {
        Collision exit = EMPTY;
        exit.collider = &other;
        exit.rigidbody = other.attachedRigidbody();
        c.OnCollisionExit(exit);
      }
    };
    CallOnObject(self.gameObject(), call);
    if (bodyObject && bodyObject != self.gameObject()) CallOnObject(bodyObject, call);
  }

  static GameObject* BodyObjectOf(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->gameObject() : nullptr;
  }

  void DispatchEvents() {
    for (size_t k = 0; k < events.size(); ++k) {
      const Event e = events[k];
      if (e.enter) {
        ActivePair* pair = FindActive(e.key);
        if (!pair) continue;  // one side left during an earlier callback
        pair->entered = true;
        const Collision* forA = e.collision >= 0 ? &collisions[static_cast<size_t>(e.collision)] : nullptr;
        const Collision* forB = e.collision >= 0 ? &collisions[static_cast<size_t>(e.collision) + 1] : nullptr;
        Deliver(*e.a, BodyObjectOf(*e.a), *e.b, e.trigger, true, forA);
        if (FindActive(e.key)) Deliver(*e.b, BodyObjectOf(*e.b), *e.a, e.trigger, true, forB);
      } else {
        Deliver(*e.a, BodyObjectOf(*e.a), *e.b, e.trigger, false, nullptr);
        Deliver(*e.b, BodyObjectOf(*e.b), *e.a, e.trigger, false, nullptr);
      }
    }
  }

  // Ends every contact of a collider that leaves the world, reporting exits for those reported as entered.
  void EndContacts(Collider& leaving, GameObject* leavingBodyObject) {
    std::vector<ActivePair> ended;
    std::erase_if(active, [&](const ActivePair& p) {
      if (p.a != &leaving && p.b != &leaving) return false;
      if (p.entered) ended.push_back(p);
      return true;
    });
    for (const ActivePair& p : ended) {
      Collider& other = p.a == &leaving ? *p.b : *p.a;
      Deliver(leaving, leavingBodyObject, other, p.trigger, false, nullptr);
      Deliver(other, BodyObjectOf(other), leaving, p.trigger, false, nullptr);
    }
  }

  // --- queries ---

  bool Accepts(const ColliderState& c, uint32_t mask, QueryTriggerInteraction triggers) const {
    if (!(mask & (1u << c.collider->gameObject()->layer()))) return false;
    return triggers == QueryTriggerInteraction::Collide || !c.collider->isTrigger();
  }

  btTransform WorldOf(const ColliderState& c) const {
    if (c.object) return c.object->getWorldTransform();
    return c.body->body->getWorldTransform() * c.localToBody;
  }
};

// ---------------------------------------------------------------------------------------------

namespace {
// The world of the running engine, kept here because queries ask for it many times a frame.
PhysicsWorld* g_current = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()), _previous(g_current) { g_current = this; }

PhysicsWorld::~PhysicsWorld() {
  if (g_current == this) g_current = _previous;
  // Normally every component has left already (the engine destroys objects before systems);
  // whatever remains is taken out of Bullet before the Bullet world goes.
  Impl& m = *_impl;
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
  m.world.stepSimulation(Time::FIXED_STEP, 0, Time::FIXED_STEP);
  m.WriteBackPlacements();
  m.CollectPairs();
  m.DiffPairs();
  m.DispatchEvents();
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
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
  const bool present = it != pairs.end() && *it == key;
  if (ignore && !present) pairs.insert(it, key);
  if (!ignore && present) pairs.erase(it);
  for (Collider* c : {&a, &b}) {
    ColliderState* s = c->_state;
    if (!s) continue;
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
  std::erase_if(_impl->ignoredPairs, [&](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == collider.id() || static_cast<uint32_t>(key) == collider.id();
  });
}

// --- registration ---

void PhysicsWorld::Register(Collider& collider) {
  if (collider._state) return;
  auto* state = new ColliderState;
  state->collider = &collider;
  collider._state = state;
  _impl->Place(*state);
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderState* state = collider._state;
  if (!state) return;
  GameObject* bodyObject = Impl::BodyObjectOf(collider);
  _impl->Unplace(*state);
  collider._state = nullptr;
  delete state;
  _impl->EndContacts(collider, bodyObject);
}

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
    if (c->_state && Impl::FindBody(*c) == &rb) Rebuild(*c);
  }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyState* b = rb._state;
  if (!b) return;
  rb._velocity = FromBt(b->body->getLinearVelocity());
  rb._angularVelocity = FromBt(b->body->getAngularVelocity());
  if (b->body->isInWorld()) {
    _impl->WakeAround(*b->body);
    _impl->world.removeRigidBody(b->body.get());
  }
  std::erase(_impl->bodies, b);
  rb._state = nullptr;
  // Its colliders stay, now static or joined to a body further up.
  std::vector<ColliderState*> orphans = b->solids;
  orphans.insert(orphans.end(), b->triggers.begin(), b->triggers.end());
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
  if (BodyState* b = rb._state) _impl->RebuildBody(*b);
}

// --- queries ---

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* impl;
  uint32_t mask;
  QueryTriggerInteraction triggers;
  btVector3 from, to;
  std::vector<RaycastHit>* all = nullptr;
  RaycastHit best;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != BODY_OBJECT) return impl->Accepts(*static_cast<const ColliderState*>(o->getUserPointer()), mask, triggers);
    for (const ColliderState* c : static_cast<const BodyState*>(o->getUserPointer())->solids)
      if (impl->Accepts(*c, mask, triggers)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderState* c = impl->Resolve(r.m_collisionObject, child);
    if (!c || !impl->Accepts(*c, mask, triggers)) return m_closestHitFraction;
    // A ray that starts inside a solid does not see it.
    if (PointInsideConvex(*c->shape, impl->WorldOf(*c), from)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    normal.safeNormalize();
    RaycastHit hit;
    hit.collider = c->collider;
    hit.rigidbody = c->collider->attachedRigidbody();
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = FromBt(normal);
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

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  const Vector3 dir = direction.Normalized();
  if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  RayCallback cb;
  cb.impl = _impl.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + dir * std::min<float>(maxDistance, LONGEST_RAY));
  _impl->world.rayTest(cb.from, cb.to, cb);
  if (!cb.best.collider) return false;
  if (hit) *hit = cb.best;
  return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  const Vector3 dir = direction.Normalized();
  if (dir == Vector3::Zero() || !(maxDistance > 0.0f)) return;
  RayCallback cb;
  cb.impl = _impl.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + dir * std::min<float>(maxDistance, LONGEST_RAY));
  cb.all = &hits;
  _impl->world.rayTest(cb.from, cb.to, cb);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider->id() < b.collider->id());
  });
}

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                          QueryTriggerInteraction triggers) {
  Impl& m = *_impl;
  m.overlaps.clear();
  if (!(radius >= 0.0f)) return m.overlaps;
  struct Gather : btBroadphaseAabbCallback {
    Impl* impl;
    btVector3 center;
    btScalar radius;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    void Test(const ColliderState& c) {
      if (impl->Accepts(c, mask, triggers) && SphereTouchesShape(*c.shape, impl->WorldOf(c), center, radius))
        impl->overlaps.push_back(c.collider);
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
  gather.impl = &m;
  gather.center = ToBt(center);
  gather.radius = radius;
  gather.mask = layerMask;
  gather.triggers = triggers;
  const btVector3 extent(radius, radius, radius);
  m.broadphase.aabbTest(gather.center - extent, gather.center + extent, gather);
  std::sort(m.overlaps.begin(), m.overlaps.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  return m.overlaps;
}

}  // namespace engine
