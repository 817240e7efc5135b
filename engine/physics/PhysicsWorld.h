#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics subsystem on Bullet. Each engine physics step it picks up transforms moved by code,
// steps the world exactly once by the fixed step, writes the bodies' placements back, then reports
// trigger and collision enter/exit to the components of the objects involved (exits first, then
// enters, each in collider creation order). Add one to the engine at start-up:
// `engine.AddSystem(std::make_unique<PhysicsWorld>())`.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The most recently created physics world still alive (the running engine's), or null.
  static PhysicsWorld* Current();

  int Priority() const override { return -100; }
  void OnFixedStep() override;
  void OnUpdate() override;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  // Colliders touching the sphere, in creation order, into an internal buffer valid until the next query.
  const std::vector<Collider*>& OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers);

  // Registration, driven by the components' enable and disable.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Rebuild(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void BodySettingsChanged(Rigidbody& body);
  void ColliderDestroyed(const Collider& collider);

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  PhysicsWorld* _previous;
};

}  // namespace engine
