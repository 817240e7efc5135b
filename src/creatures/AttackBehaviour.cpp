/*
 * Turns a trigger touch into one hit. The touched animal must be on the side chosen by
 * _targetEnemy; it takes _damage, the optional animation and effect play, and the collider goes
 * off until a callback restores it.
 */
#include "src/creatures/AttackBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "src/creatures/Animal.h"
#include "src/creatures/Health.h"

namespace Vantor {

void AttackBehaviour::Describe(engine::ComponentFields<AttackBehaviour>& f) {
  f.Field("_targetEnemy", &AttackBehaviour::_targetEnemy)
      .Field("_damage", &AttackBehaviour::_damage)
      .Field("_damageRate", &AttackBehaviour::_damageRate)
      .Field("_anim", &AttackBehaviour::_anim)
      .Field("_fxHit", &AttackBehaviour::_fxHit);
}

void AttackBehaviour::Awake() {
  VtBehaviour::Awake();
  _collider = GetComponent<engine::Collider>();
}

void AttackBehaviour::OnTriggerEnter(engine::Collider& other) {
  Animal* animal = other.GetComponent<Animal>();
  if (!animal || animal->IsEnemy() != _targetEnemy) return;
  animal->_Health()->Damage(_damage);
  if (_anim) _anim->SetTrigger("Mine");
  if (_fxHit) _fxHit->Play();
  // Switching off the collider is the whole cool-down: no timer is checked, so whatever re-enables
  // it early also re-arms the hitbox.
  _collider->SetEnabled(false);
  InvokeCallback(
      _damageRate, [this] { _collider->SetEnabled(true); }, false);
}

}  // namespace Vantor
