#pragma once

// Internal to engine/physics: the trigger and collision bookkeeping of the physics world.

#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class GameObject;

// Keeps the colliders in contact from step to step and reports what began and ended:
// exits first, then enters, each in the order of the pair's collider ids.
class ContactTracker {
 public:
  // Reads the contacts Bullet found in the step just taken and works out the changes.
  void Update(btCollisionDispatcher& dispatcher, const std::vector<uint64_t>& ignoredPairs);
  // Calls the components; a collider that leaves during a callback gets no further enters.
  void Dispatch();
  // A collider leaves the world: its contacts end now, with exits for those already reported.
  void End(Collider& leaving, GameObject* leavingBodyObject);

  static GameObject* BodyObjectOf(const Collider& c);

 private:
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

  void CollectPairs(btCollisionDispatcher& dispatcher, const std::vector<uint64_t>& ignored);
  int NextCollisionPair();
  int DescribeContact(const ActivePair& pair);
  static Vector3 VelocityBeforeStep(const Collider* c);
  void DiffPairs();
  ActivePair* FindActive(uint64_t key);
  static void Deliver(Collider& self, GameObject* bodyObject, Collider& other, bool trigger, bool enter,
                      const Collision* report);

  std::vector<ActivePair> _active, _next;
  std::vector<Event> _events, _enters;
  std::vector<Collision> _collisions;
  int _collisionCount = 0;
};

}  // namespace engine
