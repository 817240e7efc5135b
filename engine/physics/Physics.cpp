/*
 * Passes physics queries and collision rules on to the current PhysicsWorld, which does the actual
 * work. Each call fetches the world afresh through RequireWorld. Without one, queries find
 * nothing, changes are dropped and gravity reads as a fixed default, so callers need no check of
 * their own.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// The error appears once per run and not per query, which could otherwise fill the log every
// frame.
PhysicsWorld* RequireWorld() {
  PhysicsWorld* world = PhysicsWorld::Current();
  static bool warned = false;
  if (!world && !warned) {
    warned = true;
    Log::Error("physics", "physics query with no PhysicsWorld in the engine; nothing is found");
  }
  return world;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = RequireWorld();
  // Without a world the right side is not evaluated and hit keeps its old contents, so read it
  // only after a true result.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = RequireWorld();
  // The null pointer stands for a caller who wants only a yes or no.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Emptied before the world is looked up, so hits from an earlier call never remain, even when
  // there is no world.
  hits.clear();
  if (PhysicsWorld* world = RequireWorld())
    world->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
  results.clear();
  if (PhysicsWorld* world = RequireWorld()) {
    const auto& found = world->OverlapSphere(center, radius, layerMask, triggers);
    // Copies the result into the caller's vector, whose storage is reused from call to call.
    results.assign(found.begin(), found.end());
  }
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsWorld* world = RequireWorld();
  // With no room for results this returns before the query, and the array is not touched.
  if (!world || capacity <= 0) return 0;
  const auto& found = world->OverlapSphere(center, radius, layerMask, triggers);
  // Extra colliders are cut off: 10 found with a capacity of 4 writes 4 and returns 4. A result
  // equal to the capacity may therefore mean that there were more.
  const int n = std::min(capacity, static_cast<int>(found.size()));
  std::copy_n(found.begin(), n, results);
  return n;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* world = RequireWorld()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* world = RequireWorld();
  // Without a world the answer is false, meaning the layers are not ignored.
  return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* world = RequireWorld()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* world = RequireWorld();
  return world && world->GetIgnoreCollision(a, b);
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = RequireWorld();
  // A gravity set while there is no world is not stored, so this default is returned even after
  // SetGravity.
  return world ? world->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsWorld* world = RequireWorld()) world->SetGravity(gravity);
}

}  // namespace engine
