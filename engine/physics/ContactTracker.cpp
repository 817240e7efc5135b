/*
 * Turns the contacts Bullet holds after a step into enter and exit callbacks. Update collects the
 * touching pairs into _next, sorted by key, and compares them with _active from the step before;
 * the differences become _events. Dispatch then runs the callbacks from _events and _collisions,
 * so it has to come after Update and before the next one, which overwrites both. Callbacks may
 * change the world and lead to End, which is why Dispatch looks up an entering pair in _active
 * again before each side is told.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

void CallOnObject(GameObject* go, const auto& call) {
  if (!go || !go->activeInHierarchy()) return;
  // Index loop: a callback may add components.
  for (size_t i = 1; i < go->Components().size(); ++i) {
    Component* c = go->Components()[i];
    // Checked for each component in turn, as an earlier callback may have switched this one off.
    if (c->IsActiveAndEnabled()) call(*c);
  }
}

}  // namespace

Vector3 ContactTracker::VelocityBeforeStep(const Collider* c) {
  // A collider without a body counts as standing still.
  const ColliderState* s = c->_state;
  return s && s->body ? FromBt(s->body->velocityBeforeStep) : Vector3{};
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const std::vector<uint64_t>& ignoredPairs) {
  CollectPairs(dispatcher, ignoredPairs);
  DiffPairs();
}

void ContactTracker::CollectPairs(btCollisionDispatcher& dispatcher, const std::vector<uint64_t>& ignored) {
  _next.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while the bounding boxes of two shapes overlap, so one without
    // points means near but not touching.
    if (m->getNumContacts() == 0) continue;
    const btManifoldPoint& p = m->getContactPoint(0);
    ColliderState* c0 = ResolveCollider(m->getBody0(), p.m_index0);
    ColliderState* c1 = ResolveCollider(m->getBody1(), p.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    Collider* a = c0->collider;
    Collider* b = c1->collider;
    // The binary search needs the ignored keys in ascending order.
    if (!ignored.empty() && std::binary_search(ignored.begin(), ignored.end(), PairKey(a->id(), b->id()))) continue;
    const bool aIsBody0 = a->id() < b->id();
    // Puts the lower id in a, so a pair looks the same whichever way Bullet lists it. If body 0
    // has id 7 and body 1 has id 3, a becomes 3 and aIsBody0 is false, which later turns the
    // normal round.
    if (!aIsBody0) std::swap(a, b);
    _next.push_back({PairKey(a->id(), b->id()), a, b, a->isTrigger() || b->isTrigger(), false, m, aIsBody0});
  }
  // Keys repeat only for several manifolds of one collider pair; any one of them will do.
  std::sort(_next.begin(), _next.end(), [](const ActivePair& x, const ActivePair& y) { return x.key < y.key; });
  _next.erase(
      std::unique(_next.begin(), _next.end(), [](const ActivePair& x, const ActivePair& y) { return x.key == y.key; }),
      _next.end());
}

// Two reports, one per side, reusing earlier reports' storage.
int ContactTracker::NextCollisionPair() {
  // Gives an index, not a pointer, because a later resize may move the reports. Indices run 0, 2,
  // 4 for side a, with side b right behind each.
  const int index = _collisionCount;
  _collisionCount += 2;
  if (_collisions.size() < static_cast<size_t>(_collisionCount))
    _collisions.resize(static_cast<size_t>(_collisionCount));
  _collisions[static_cast<size_t>(index)].contacts.clear();
  _collisions[static_cast<size_t>(index) + 1].contacts.clear();
  return index;
}

// Fills the two sides' reports of a new contact while its manifold is still valid.
int ContactTracker::DescribeContact(const ActivePair& pair) {
  const int index = NextCollisionPair();
  Collision& forA = _collisions[static_cast<size_t>(index)];
  Collision& forB = _collisions[static_cast<size_t>(index) + 1];
  forA.collider = pair.b;
  forA.rigidbody = pair.b->attachedRigidbody();
  forB.collider = pair.a;
  forB.rigidbody = pair.a->attachedRigidbody();
  // Each side sees the other's motion subtracted from its own: a moving at 3 towards a static b
  // gives 3 for a and -3 for b.
  forA.relativeVelocity = VelocityBeforeStep(pair.a) - VelocityBeforeStep(pair.b);
  forB.relativeVelocity = -forA.relativeVelocity;
  const btPersistentManifold& m = *pair.manifold;
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    // The two surface points differ when shapes overlap or stand slightly apart, so the report
    // uses their middle.
    const Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal points from body 1 towards body 0.
    const Vector3 towardsA = pair.aIsBody0 ? FromBt(p.m_normalWorldOnB) : -FromBt(p.m_normalWorldOnB);
    forA.contacts.push_back({point, towardsA, p.getDistance(), pair.a, pair.b});
    forB.contacts.push_back({point, -towardsA, p.getDistance(), pair.b, pair.a});
  }
  return index;
}

// Exits first, then _enters, each in key order.
void ContactTracker::DiffPairs() {
  _events.clear();
  _enters.clear();
  _collisionCount = 0;
  size_t i = 0, j = 0;
  // Merges two lists sorted by key. With keys 1 and 4 active and 4 and 6 next, 1 ends, 4 carries
  // on without an event and 6 begins.
  while (i < _active.size() || j < _next.size()) {
    if (j == _next.size() || (i < _active.size() && _active[i].key < _next[j].key)) {
      const ActivePair& gone = _active[i++];
      // A pair whose enter never reached a component ends without an exit.
      if (gone.entered) _events.push_back({gone.key, gone.a, gone.b, gone.trigger, false, -1});
    } else if (i == _active.size() || _next[j].key < _active[i].key) {
      ActivePair& fresh = _next[j++];
      _enters.push_back(
          {fresh.key, fresh.a, fresh.b, fresh.trigger, true, fresh.trigger ? -1 : DescribeContact(fresh)});
    } else {
      // The new entry inherits what was already reported. Keeping the old trigger flag makes the
      // exit the same kind of callback as the enter.
      _next[j].entered = _active[i].entered;
      _next[j].trigger = _active[i].trigger;
      ++i;
      ++j;
    }
  }
  // The manifolds belong to Bullet and may be reused or freed later, so no pointer to them is kept
  // past this point.
  for (ActivePair& p : _next) p.manifold = nullptr;
  _active.swap(_next);
  _events.insert(_events.end(), _enters.begin(), _enters.end());
}

ContactTracker::ActivePair* ContactTracker::FindActive(uint64_t key) {
  // Works because _active takes over the sorted _next, and End removes entries without changing
  // the order of the rest.
  auto it =
      std::lower_bound(_active.begin(), _active.end(), key, [](const ActivePair& p, uint64_t k) { return p.key < k; });
  return it != _active.end() && it->key == key ? &*it : nullptr;
}

// The report is read only for a solid enter; trigger events and exits may pass null.
void ContactTracker::Deliver(Collider& self, GameObject* bodyObject, Collider& other, bool trigger, bool enter,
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
  // The body's object hears about contacts of colliders below it too. The comparison keeps a
  // collider on the body's own object from being reported twice.
  if (bodyObject && bodyObject != self.gameObject()) CallOnObject(bodyObject, call);
}

GameObject* ContactTracker::BodyObjectOf(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->gameObject() : nullptr;
}

void ContactTracker::Dispatch() {
  for (size_t k = 0; k < _events.size(); ++k) {
    const Event e = _events[k];
    if (e.enter) {
      ActivePair* pair = FindActive(e.key);
      if (!pair) continue;  // one side left during an earlier callback
      // Set before the callbacks, so that if one of them leads to End, the pair still gets its
      // exits.
      pair->entered = true;
      const Collision* forA = e.collision >= 0 ? &_collisions[static_cast<size_t>(e.collision)] : nullptr;
      const Collision* forB = e.collision >= 0 ? &_collisions[static_cast<size_t>(e.collision) + 1] : nullptr;
      Deliver(*e.a, BodyObjectOf(*e.a), *e.b, e.trigger, true, forA);
      // The first side's callbacks may have ended the contact, in which case the other side gets
      // no enter.
      if (FindActive(e.key)) Deliver(*e.b, BodyObjectOf(*e.b), *e.a, e.trigger, true, forB);
    } else {
      Deliver(*e.a, BodyObjectOf(*e.a), *e.b, e.trigger, false, nullptr);
      Deliver(*e.b, BodyObjectOf(*e.b), *e.a, e.trigger, false, nullptr);
    }
  }
}

// Ends every contact of a collider that leaves the world, reporting exits for those reported as entered.
void ContactTracker::End(Collider& leaving, GameObject* leavingBodyObject) {
  // The pairs leave _active before any callback runs, since a callback may end further contacts
  // and change _active during the loop.
  std::vector<ActivePair> ended;
  std::erase_if(_active, [&](const ActivePair& p) {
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

}  // namespace engine
