#pragma once

#include "engine/core/Event.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

// Hit points of a creature: damage with a punch sound, one death at zero, heals in fractions.
class Health : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<Health>& f);

  engine::Event<> OnDie;
  engine::Event<> OnDamage;
  engine::Event<> OnUpdateHealth;

  bool IsDead() const { return _isDead; }
  float _Health() const { return _health; }
  float StartHealth() const { return _startHealth; }
  float Ratio() const { return _health / _startHealth; }
  bool IsFullHP() const { return _health == _startHealth; }

  void Damage(float value);
  void ResetHealth();
  // Heals by speed × full health, never above full; also brings a dead creature back.
  void StepHeal(float speed);

  float _health = 10.0f;  // scene value: the full hit points

 protected:
  void Awake() override;

 private:
  float _startHealth = 10.0f;
  bool _isDead = false;
};

}  // namespace Vantor
