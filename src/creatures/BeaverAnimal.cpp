/*
 * Runs a companion in two rhythms. The slow tick looks for a breakable, an enemy and the player
 * and stores them; Update then acts on those stored choices each frame and, when the game allows
 * it, runs the healing beam. Healing depends on distance and the player's health, not on what the
 * beaver is doing, so it can go on during a fight.
 */
#include "src/creatures/BeaverAnimal.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/VtTool.h"
#include "src/creatures/Health.h"
#include "src/game/Game.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/resources/Breakable.h"

namespace Vantor {

void BeaverAnimal::Describe(engine::ComponentFields<BeaverAnimal>& f) {
  f.Include<Animal>()
      .Field("_fxHeart", &BeaverAnimal::_fxHeart)
      .Field("currentParticle", &BeaverAnimal::currentParticle);
}

// Also runs after each respawn, so the ignored collision with the player is set up again and the
// old breakable is forgotten.
void BeaverAnimal::StartBehaviour() {
  Animal::StartBehaviour();
  // It walks with the player, not into it.
  Character* chara = player() ? player()->Character() : nullptr;
  auto* theirs = chara ? chara->GetComponent<engine::Collider>() : nullptr;
  if (theirs && _collider) engine::Physics::IgnoreCollision(*_collider, *theirs);
  _currentBreakable = nullptr;
}

// Only the closest breakable is considered; when its height differs by more than HEIGHT_TOLERANCE,
// nothing is chosen this tick.
void BeaverAnimal::FindBreakable() {
  const engine::Vector3 at = transform()->position();
  Breakable* found = Quillon::VtTool::FindClosestComponent<Breakable>(at, DETECTION_RADIUS);
  _currentBreakable = found && WithinHeight(at, found->transform()->position()) ? found : nullptr;
}

// The first enemy at a fitting height ends the scan, so a player later in the list waits for
// another tick. Once set, _target is not dropped for distance, which keeps the greeting from
// replaying whenever the player walks back into reach.
void BeaverAnimal::UpdateBehaviour() {
  ReturnWhenLost();
  FindBreakable();
  const engine::Vector3 at = transform()->position();
  for (engine::Collider* c : Detect(DETECTION_RADIUS)) {
    Animal* other = c->GetComponent<Animal>();
    if (other && other->IsEnemy() && WithinHeight(at, other->transform()->position())) {
      _enemy = other;
      break;
    }
    if (c->gameObject()->CompareTag("Player") && !_target) {
      _target = c->transform();
      _startFollowPlayer = true;
      if (_fxHeart) _fxHeart->Play();
      InvokeCallback(
          GREETING_SECONDS,
          [this] {
            _startFollowPlayer = false;
            if (_fxHeart) _fxHeart->Stop();
          },
          false);
    }
  }
  if (_enemy && _enemy->_Health()->IsDead()) _enemy = nullptr;
  if (_target) {
    const Health* health = _target->GetComponent<Health>();
    if (health && health->IsDead()) _target = nullptr;
  }
}

void BeaverAnimal::Update() {
  Act();
  if (game() && game()->ABbeaversHeal()) HealPlayer();
}

// The order is the priority: enemy, breakable, player, idle. During the greeting IsGathering is
// false, so the beaver follows the player before it starts chopping.
void BeaverAnimal::Act() {
  if (_enemy) {
    FollowAttack();
  } else if (IsGathering()) {
    Move(DirToPoint(_currentBreakable->transform()->position()));
  } else if (_target) {
    Follow(*_target);
  } else {
    Idle();
  }
}

Breakable* BeaverAnimal::currentBreakable() const { return _currentBreakable.Get(); }

bool BeaverAnimal::IsGathering() const {
  return !_enemy && _currentBreakable && !_currentBreakable->IsDead() && _target && !_startFollowPlayer;
}

// Compares squared distances, so the limit of 20 is about 4.5 units. The isHealing flag pairs each
// BeaverHeal with one StopHeal; full health prevents a start, but only distance ends a running
// heal here.
void BeaverAnimal::HealPlayer() {
  Character* chara = player() ? player()->Character() : nullptr;
  if (!chara) return;
  const engine::Vector3 theirs = chara->transform()->position();
  const float q = (theirs - transform()->position()).SqrMagnitude();
  if (enabled() && !chara->Health()->IsFullHP() && q < HEAL_SQUARED_RANGE && !isHealing) {
    if (currentParticle) currentParticle->Play();
    isHealing = true;
    chara->BeaverHeal(*this);
  } else if (q >= HEAL_SQUARED_RANGE && isHealing) {
    isHealing = false;
    chara->StopHeal(*this);
    if (currentParticle) currentParticle->Stop();
  }
  if (isHealing) AimBeam(theirs);
}

void BeaverAnimal::AimBeam(engine::Vector3 player) {
  if (!currentParticle) return;
  engine::Transform* beam = currentParticle->transform()->parent();
  if (!beam || !beam->parent()) return;
  const float dt = engine::Time::DeltaTime();
  const engine::Quaternion look = engine::Quaternion::LookRotation(player - beam->position());
  // Covers a share of the remaining turn each frame: at 0.02 seconds, 3.5 * 0.02 is 7 percent. The
  // reach below uses the forward direction this sets, so the order matters.
  beam->SetRotation(engine::Quaternion::Slerp(beam->rotation(), look, BEAM_TURN_RATE * dt));
  const engine::Vector3 reach = beam->parent()->position() + beam->forward() * BEAM_REACH + engine::Vector3{0, 1, 0};
  const engine::Vector3 to = transform()->InverseTransformPoint(reach);
  beam->SetLocalPosition(engine::Vector3::Lerp(beam->localPosition(), to, BEAM_MOVE_RATE * dt));
}

}  // namespace Vantor
