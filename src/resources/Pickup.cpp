/*
 * Throws a token out in a random diagonal direction, then waits for it to be pulled in or to
 * expire. Start begins both timers, one that allows grabbing and one that deletes; Grab cancels
 * the second and destroys the token after its flight.
 */
#include "src/resources/Pickup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

namespace {
constexpr const char* DELETE_CALL = "Delete";
constexpr float DIAGONAL = 0.70710677f;
constexpr float HOP_UP = 2.0f;

float Coin() { return engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

void Pickup::Describe(engine::ComponentFields<Pickup>& f) {
  f.Field("_prefab_inventory", &Pickup::_prefab_inventory).Field("_forcePower", &Pickup::_forcePower);
}

void Pickup::Awake() {
  VtBehaviour::Awake();
  _rb = GetComponent<engine::Rigidbody>();
}

void Pickup::OnEnable() {
  VtBehaviour::OnEnable();
  s_enabled.Add(this);
}

void Pickup::OnDisable() {
  s_enabled.Remove(this);
  VtBehaviour::OnDisable();
}

void Pickup::Start() {
  InvokeCallback(
      GRAB_DELAY, [this] { _canGrab = true; }, false);
  const float sx = Coin();
  const float sz = Coin();
  if (_rb) {
    // At power 5 each horizontal part is about 3.54, so the sideways impulse is 5 towards any
    // corner. SetForce changes that part only; the upward 2 stays fixed.
    _rb->AddForce({sx * DIAGONAL * _forcePower, HOP_UP, sz * DIAGONAL * _forcePower}, engine::ForceMode::Impulse);
  }
  Invoke(DELETE_CALL, LIFETIME, [this] { Delete(); });
}

void Pickup::OnCollisionEnter(const engine::Collision&) {
  if (!_rb || _rb->isKinematic()) return;
  _rb->SetVelocity({0.0f, _rb->velocity().y, 0.0f});
}

void Pickup::Grab(float duration, engine::Vector3 position) {
  // Otherwise the lifetime could run out and delete the token in mid-flight.
  CancelInvoke(DELETE_CALL);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // Kinematic, so gravity and contacts do not fight the tween.
  if (_rb) _rb->SetKinematic(true);
  engine::GameObject* token = gameObject();
  engine::Tweens::Move(*transform(), position, duration).OnComplete([token] { engine::Destroy(token); });
}

void Pickup::Delete() { engine::Destroy(gameObject()); }

}  // namespace Vantor
