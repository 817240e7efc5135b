/*
 * Drives a hostile creature: the slow tick chooses prey among nearby animals, and Update chases it
 * or idles while making calls at random intervals. IsPrey is the single test for both taking and
 * keeping an enemy, so a victim that starts swimming is released at the next tick. Anger follows
 * the enemy, and the minimap mark follows life and death.
 */
#include "src/creatures/EnemyAnimal.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/VtManager.h"
#include "src/creatures/Health.h"
#include "src/levels/MinimapUiElement.h"
#include "src/player/IdleController.h"
#include "src/services/SoundManager.h"

namespace Vantor {

namespace {
constexpr float MIN_CALL_DELAY = 3.0f;
constexpr float MAX_CALL_DELAY = 20.0f;
constexpr int CALL_VARIANTS = 4;
}  // namespace

void EnemyAnimal::Describe(engine::ComponentFields<EnemyAnimal>& f) {
  f.Include<Animal>()
      .Field("_fxAngry", &EnemyAnimal::_fxAngry)
      .Field("_animal", &EnemyAnimal::_animal)
      .Field("_minimapUiElement", &EnemyAnimal::_minimapUiElement);
}

const char* EnemyAnimal::CallName(TypeAnimal animal) {
  switch (animal) {
    case TypeAnimal::Crocodile: return "Crocodile";
    case TypeAnimal::Moose: return "Moose";
    case TypeAnimal::Wildebeest: return "Wildebeest";
    default: return "Duck";
  }
}

// Runs on respawn as well, which brings back the mark that Die hid.
void EnemyAnimal::StartBehaviour() {
  Animal::StartBehaviour();
  _isAngry = false;
  EnableMark(true);
}

void EnemyAnimal::Die() {
  Animal::Die();
  EnableMark(false);
}

void EnemyAnimal::EnableMark(bool enable) {
  if (_minimapUiElement) _minimapUiElement->SetEnabled(enable);
}

bool EnemyAnimal::IsPrey(const Animal& other) const {
  if (other.IsEnemy() || other._Health()->IsDead()) return false;
  if (other.IsSwimming() || !other.IsOnNavMesh()) return false;
  // The dam's show and the transfers hold the beaver still; a fight must not spoil them.
  const IdleController* held = other.GetComponent<IdleController>();
  return !(held && held->stopped());
}

void EnemyAnimal::UpdateBehaviour() {
  if (ReturnWhenLost()) _isAngry = false;
  const engine::Vector3 at = transform()->position();
  for (engine::Collider* c : Detect(DETECTION_RADIUS)) {
    Animal* other = c->GetComponent<Animal>();
    // The current enemy is passed over, so only a newcomer can be assigned here.
    if (!other || other == _enemy.Get() || other == this || !IsPrey(*other)) continue;
    if (!WithinHeight(at, other->transform()->position())) continue;
    _enemy = other;
    // The angry effect plays once per bout; it can play again after the enemy is lost or the
    // creature is returned home.
    if (!_isAngry) {
      _isAngry = true;
      if (_fxAngry) _fxAngry->Play();
    }
    break;
  }
  // Runs after the scan and without a distance check, so prey that merely runs out of detection
  // range is still chased.
  if (_enemy && !IsPrey(*_enemy)) {
    _enemy = nullptr;
    _isAngry = false;
  }
}

void EnemyAnimal::Update() {
  if (engine::Time::GameTime() >= _timeSound + _delay) Call();
  if (_enemy) {
    FollowAttack();
  } else {
    Idle();
  }
}

void EnemyAnimal::Call() {
  // Time and delay are renewed before the sound manager is looked up; otherwise a missing manager
  // would bring a new attempt each frame.
  _timeSound = engine::Time::GameTime();
  _delay = engine::Random::Range(MIN_CALL_DELAY, MAX_CALL_DELAY);
  // Joins the kind and a variant number, as in "Duck2".
  const std::string name = CallName(_animal) + std::to_string(engine::Random::Range(1, CALL_VARIANTS + 1));
  const float pitch = engine::Random::Range(0.8f, 1.2f);
  Quillon::VtManager* vt = vtManager();
  if (!vt || !vt->soundManager) return;
  vt->soundManager->PlayEffect(name, CALL_VOLUME, pitch, transform(), CALL_HEARING_DISTANCE, false, "", 0.03f);
}

}  // namespace Vantor
