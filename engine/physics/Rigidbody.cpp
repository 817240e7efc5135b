/*
 * Holds a body's settings and velocities and forwards them to Bullet while the physics world has a
 * body for it. _state decides the path: while it is null, setters only store, forces are dropped
 * and placement goes straight to the transform; once set, velocity and placement are read from
 * Bullet. Setting changes are stored first and then announced through BodySettingsChanged, whereas
 * velocities and forces go directly to the btRigidBody. Moves are only recorded in the state as
 * pending.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

// Velocities are read through the accessors, so copying a live body takes Bullet's current values
// and not the older fields. _state is not copied and stays null, which keeps two components from
// sharing one Bullet body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      _mass(o._mass),
      _drag(o._drag),
      _angularDrag(o._angularDrag),
      _useGravity(o._useGravity),
      _isKinematic(o._isKinematic),
      _constraints(o._constraints),
      _interpolation(o._interpolation),
      _velocity(o.velocity()),
      _angularVelocity(o.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

namespace {
// Call this after writing the field, since the world receives only the component and no new value.
void Changed(Rigidbody& rb, BodyState* state) {
  if (!state) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodySettingsChanged(rb);
}
}  // namespace

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as static, so zero and negative input become 1e-7.
  _mass = std::max(mass, 1e-7f);
  Changed(*this, _state);
}
void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.0f);
  Changed(*this, _state);
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.0f);
  Changed(*this, _state);
}
void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  Changed(*this, _state);
}
void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  if (_state) {
    // Must run before the flag flips and the world is told, while the body still has its old
    // velocity.
    _velocity = kinematic ? Vector3{} : velocity();
    _angularVelocity = Vector3{};
  }
  _isKinematic = kinematic;
  Changed(*this, _state);
  if (_state && !kinematic) {
    // Comes after Changed so that it overrides any velocity left by the settings update; the body
    // turns dynamic at rest.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
  }
}
void Rigidbody::SetConstraints(int constraints) {
  _constraints = constraints;
  Changed(*this, _state);
}

Vector3 Rigidbody::velocity() const { return _state ? FromBt(_state->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (_isKinematic) return;
  _velocity = velocity;
  if (_state) {
    // The factor masks axes: velocity (3, 2, 0) with factor (1, 0, 1) gives (3, 0, 0).
    _state->body->setLinearVelocity(ToBt(velocity) * _state->body->getLinearFactor());
    // Bullet does not integrate sleeping bodies, so without this the new velocity would have no
    // effect on one.
    _state->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return _state ? FromBt(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (_isKinematic) return;
  _angularVelocity = velocity;
  if (_state) {
    _state->body->setAngularVelocity(ToBt(velocity) * _state->body->getAngularFactor());
    _state->body->activate(true);
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (_isKinematic || !_state) return;
  btRigidBody& body = *_state->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides by mass later, so this cancels out: acceleration 10 at mass 4 applies force
    // 40.
    case ForceMode::Acceleration: body.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Setting velocity directly skips the linear factor that Bullet's apply calls use, so it is
      // applied by hand.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (_isKinematic || !_state) return;
  btRigidBody& body = *_state->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // Bullet integrates velocity before position, so adding a·dt now equals accelerating over the step.
    case ForceMode::Acceleration:
      // Resistance to turning is an inertia tensor, not the mass, so multiplying by _mass as
      // AddForce does would not cancel it.
      body.setAngularVelocity(body.getAngularVelocity() + t * Time::FIXED_STEP * body.getAngularFactor());
      break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

Vector3 Rigidbody::position() const {
  if (!_state) return transform()->position();
  // A pending target is returned at once, so code that reads back after MovePosition sees its own
  // request.
  return FromBt(_state->movePending ? _state->movePosition : _state->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!_state) return transform()->rotation();
  return FromBt(_state->rotationPending ? _state->moveRotation : _state->body->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!_state) {
    transform()->SetPosition(position);
    return;
  }
  // A second call before the move is consumed replaces the first.
  _state->movePending = true;
  _state->movePosition = ToBt(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!_state) {
    transform()->SetRotation(rotation);
    return;
  }
  _state->rotationPending = true;
  _state->moveRotation = ToBt(rotation.Normalized());
}

bool Rigidbody::IsSleeping() const { return _state && !_state->body->isActive(); }

void Rigidbody::WakeUp() {
  if (_state) _state->body->activate(true);
}

void Rigidbody::Describe(ComponentFields<Rigidbody>& f) {
  // Binds the fields themselves, not the setters; velocities are left out.
  f.Field("mass", &Rigidbody::_mass)
      .Field("drag", &Rigidbody::_drag)
      .Field("angularDrag", &Rigidbody::_angularDrag)
      .Field("useGravity", &Rigidbody::_useGravity)
      .Field("isKinematic", &Rigidbody::_isKinematic)
      .Field("constraints", &Rigidbody::_constraints)
      .Field("interpolation", &Rigidbody::_interpolation)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
