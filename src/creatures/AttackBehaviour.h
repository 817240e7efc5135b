#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Animator;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Vantor {

// A trigger hitbox that hurts the animals of one side that touch it, then stays disarmed a while.
class AttackBehaviour : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AttackBehaviour>& f);

  void OnTriggerEnter(engine::Collider& other) override;

  bool _targetEnemy = true;
  float _damage = 1.0f;
  float _damageRate = 1.0f;  // seconds disarmed after a hit
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::ParticleSystem> _fxHit;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Collider> _collider;
};

}  // namespace Vantor
