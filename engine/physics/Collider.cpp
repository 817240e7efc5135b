/*
 * Ties a collider component's life to the physics world: enabling registers it, disabling
 * unregisters it and destruction is announced separately. Changed settings pass through
 * ShapeChanged, which asks for a rebuild only while _state shows that the collider is registered.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
uint32_t NextColliderId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

// Logs a missing world once per run, however many colliders are enabled without one.
PhysicsWorld* RequireWorld() {
  PhysicsWorld* world = PhysicsWorld::Current();
  static bool warned = false;
  if (!world && !warned) {
    warned = true;
    Log::Error("physics", "a collider or body was enabled with no PhysicsWorld in the engine; it stays inert");
  }
  return world;
}
}  // namespace

Collider::Collider() : _id(NextColliderId()) {}

// A copy takes the settings but a new id, and its _state stays null, so it starts unregistered
// even if the source is registered.
Collider::Collider(const Collider& other)
    : Component(other),
      _id(NextColliderId()),
      _isTrigger(other._isTrigger),
      _center(other._center),
      _friction(other._friction) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return _state && _state->body ? _state->body->rigidbody : nullptr; }

void Collider::ShapeChanged() {
  if (_state) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*this);
  }
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = RequireWorld()) world->Register(*this);
}

void Collider::OnDisable() {
  // Asks for the current world directly, so disabling after the world is gone passes without an
  // error in the log.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderDestroyed(*this);
}

void Collider::Describe(ComponentFields<Collider>& f) {
  f.Field("isTrigger", &Collider::_isTrigger)
      .Field("center", &Collider::_center)
      .Field("friction", &Collider::_friction);
}

}  // namespace engine
