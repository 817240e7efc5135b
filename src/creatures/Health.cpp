/*
 * Tracks hit points and announces changes through events; Awake records the starting value as the
 * maximum that resets and heals work from.
 */
#include "src/creatures/Health.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "src/core/VtManager.h"
#include "src/services/SoundManager.h"

namespace Vantor {

void Health::Describe(engine::ComponentFields<Health>& f) { f.Field("_health", &Health::_health); }

void Health::Awake() {
  VtBehaviour::Awake();
  _startHealth = _health;
}

void Health::Damage(float value) {
  if (_isDead) return;
  if (auto* vt = vtManager(); vt && vt->soundManager) {
    const std::string name = "Punch" + std::to_string(engine::Random::Range(1, 4));
    vt->soundManager->PlayEffect(name, 0.8f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
  }
  _health -= value;
  OnDamage.Raise();
  // Read again: a damage subscriber may have changed it.
  if (_health <= 0.0f) {
    _health = 0.0f;
    // Set before OnDie is raised, so a Damage call from one of its subscribers returns at once.
    _isDead = true;
    OnDie.Raise();
  }
}

void Health::ResetHealth() {
  _isDead = false;
  _health = _startHealth;
  OnUpdateHealth.Raise();
}

// The speed is a share of full health: at 20 of 50, a step of 0.1 gives 25. It also revives the
// dead.
void Health::StepHeal(float speed) {
  _isDead = false;
  const float ratio = std::clamp(_health / _startHealth + speed, 0.0f, 1.0f);
  _health = _startHealth * ratio;
  OnUpdateHealth.Raise();
}

}  // namespace Vantor
