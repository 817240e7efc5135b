#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the running engine's physics world (see PhysicsWorld).
// Every query sees the colliders whose object's layer is in layerMask. Trigger colliders are
// reported too, unless QueryTriggerInteraction::Ignore is passed. A ray starting inside a box,
// sphere or capsule does not report that collider. Results come in a stable order: ray hits by
// distance, overlaps by collider creation order.
class Physics {
 public:
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
  // Every layer except "Ignore Raycast" (2).
  static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

  // The closest hit along the ray, if any.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every hit along the ray, nearest first; replaces the contents of hits.
  static void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // The colliders that touch or overlap the sphere; replaces the contents of results.
  static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                            uint32_t layerMask = 0xFFFFFFFFu,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // As OverlapSphere, writing at most capacity colliders; returns how many were written.
  static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                   uint32_t layerMask = 0xFFFFFFFFu,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // The 32 × 32 layer matrix: ignored layer pairs neither push nor report contacts.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Stops (or restores) pushing and contact reports between two colliders.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
};

}  // namespace engine
