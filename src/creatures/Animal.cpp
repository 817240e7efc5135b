/*
 * Moves, fights, kills and revives a creature, leaving the choice of target to the kinds built on
 * it. Start and each Spawn go through StartBehaviour, which clears the fight state and starts the
 * UpdateBehaviour tick; the kinds set _enemy and _target there and act on them from their own
 * Update. OnDie from Health leads to Die, then a delayed shrink and, if _respawn is set, Spawn,
 * which undoes what Die switched off.
 */
#include "src/creatures/Animal.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/creatures/Health.h"
#include "src/creatures/SwimBehaviour.h"

namespace Vantor {

namespace {
constexpr float SHRINK_TIME = 0.2f;
constexpr float DEATH_EFFECT_DELAY = 1.0f;
constexpr float CHASE_GIVE = 2.0f;
constexpr float RAGE_DAMAGE = 10.0f;
constexpr float RAGE_RATE = 1.5f;

// Only the heading of a rotation.
engine::Quaternion Yaw(engine::Quaternion q) { return engine::Quaternion::Euler(0.0f, q.EulerAngles().y, 0.0f); }
}  // namespace

void Animal::Describe(engine::ComponentFields<Animal>& f) {
  f.Field("_speed", &Animal::_speed)
      .Field("_isEnemy", &Animal::_isEnemy)
      .Field("_attackRate", &Animal::_attackRate)
      .Field("_attackDistance", &Animal::_attackDistance)
      .Field("_damage", &Animal::_damage)
      .Field("_fxHit", &Animal::_fxHit)
      .Field("_fxDie", &Animal::_fxDie)
      .Field("_fxSpawn", &Animal::_fxSpawn)
      .Field("_respawn", &Animal::_respawn)
      .Field("_respawnRate", &Animal::_respawnRate)
      .Field("SpawnPoint", &Animal::_spawnPoint);
}

Health* Animal::_Health() const { return _health.Get(); }
engine::Transform* Animal::SpawnPoint() const { return _spawnPoint.Get(); }
void Animal::SetSpawnPoint(engine::Transform* point) { _spawnPoint = point; }
void Animal::SetTarget(engine::Transform* target) { _target = target; }
engine::Transform* Animal::target() const { return _target.Get(); }

// Health, the rigidbody and the collider are used without a null check here or later, so an animal
// needs all three on its own object; the animator and SwimBehaviour are optional.
void Animal::Awake() {
  VtBehaviour::Awake();
  _rb = GetComponent<engine::Rigidbody>();
  _anim = GetComponentInChildren<engine::Animator>(true);
  _health = GetComponent<Health>();
  _collider = GetComponent<engine::Collider>();
  _swimBehaviour = GetComponent<SwimBehaviour>();
  _health->OnDie.Subscribe(GetLifetime(), [this] { Die(); });
  _startPos = transform()->position();
}

void Animal::Start() { StartBehaviour(); }

void Animal::StartBehaviour() {
  _target = nullptr;
  _enemy = nullptr;
  // Counting from now delays the first strike until _attackRate seconds after the spawn.
  _attackTime = engine::Time::GameTime();
  _attack = false;
  InvokeRepeating("UpdateBehaviour", UPDATE_RATE, UPDATE_RATE, [this] { UpdateBehaviour(); });
}

// Stops the tick, the component and the physics at once, but shrinks the body only after a second.
// The respawn wait begins inside that callback, so a _respawnRate of 30 brings the creature back
// 31 seconds after death.
void Animal::Die() {
  CancelInvoke("UpdateBehaviour");
  SetEnabled(false);
  if (_anim) {
    _anim->ResetTrigger("Run");
    _anim->SetTrigger("Die");
  }
  _rb->SetKinematic(true);
  _collider->SetEnabled(false);
  InvokeCallback(
      DEATH_EFFECT_DELAY,
      [this] {
        SpawnEffect(_fxDie);
        // A scale tween still running, such as the growth from a recent Spawn, would fight the
        // shrink.
        engine::Tweens::Kill(static_cast<engine::Object*>(transform()));
        engine::Tweens::Scale(*transform(), 0.0f, SHRINK_TIME);
        if (_respawn)
          InvokeCallback(
              _respawnRate, [this] { Spawn(_startPos); }, false);
      },
      false);
}

engine::Vector3 Animal::HomePosition() const { return _spawnPoint ? _spawnPoint->position() : _startPos; }

bool Animal::WithinHeight(engine::Vector3 a, engine::Vector3 b) { return std::fabs(a.y - b.y) <= HEIGHT_TOLERANCE; }

bool Animal::IsOnNavMesh() const {
  const engine::NavMesh* nav = engine::NavMesh::Current();
  // Without a mesh each place counts as on it; otherwise ReturnWhenLost would send walking
  // creatures home tick after tick.
  if (!nav || nav->loaded().empty()) return true;
  engine::NavMeshHit hit;
  return engine::NavMesh::SamplePosition(transform()->position(), hit, OFF_MESH_LIMIT);
}

bool Animal::IsSwimming() const { return _swimBehaviour && _swimBehaviour->IsSwimming(); }

bool Animal::ReturnWhenLost() {
  // A sleeping body has not moved since it was last found in place.
  if (_rb->IsSleeping()) return false;
  const engine::Vector3 at = transform()->position();
  const bool fell = at.y < _startPos.y - FALL_LIMIT;
  // A swimmer is above the river bed, not off the land.
  if (!fell && (IsSwimming() || IsOnNavMesh())) return false;
  _rb->SetVelocity(engine::Vector3::Zero());
  transform()->SetPosition(HomePosition());
  _target = nullptr;
  _enemy = nullptr;
  return true;
}

void Animal::Spawn(engine::Vector3 position) {
  // A spawn point overrides the position passed in, so the _startPos handed over by Die matters
  // only without one.
  if (_spawnPoint) position = _spawnPoint->position();
  transform()->SetPosition(position);
  engine::Tweens::Scale(*transform(), 1.0f, SHRINK_TIME);
  _collider->SetEnabled(true);
  _rb->SetKinematic(false);
  _health->ResetHealth();
  SetEnabled(true);
  SpawnEffect(_fxSpawn);
  StartBehaviour();
}

void Animal::SpawnEffect(const std::shared_ptr<engine::Prefab>& fx) const {
  if (!fx || !fx->Root()) return;
  engine::Instantiate(*fx->Root(), transform()->position(), engine::Quaternion::Identity(), transform()->parent());
}

// Refills the one buffer this creature owns, so calling Detect again while looping over its result
// would change the list being read.
const std::vector<engine::Collider*>& Animal::Detect(float radius) {
  engine::Physics::OverlapSphere(transform()->position(), radius, _detected);
  return _detected;
}

// Vertical speed is kept so that gravity goes on acting. Height still counts in the normalising: a
// direction of (3, 4, 0) at _speed 10 gives 6 across the ground.
void Animal::Move(engine::Vector3 dir) {
  const engine::Vector3 n = dir.Normalized();
  const float vy = _rb->velocity().y;
  _rb->SetVelocity({n.x * _speed, vy, n.z * _speed});
  SetDir({n.x, 0.0f, n.z});
}

void Animal::SetDir(engine::Vector3 dir) {
  transform()->SetRotation(Yaw(engine::Quaternion::LookRotation(dir.Normalized())));
}

void Animal::StopMove() {
  const engine::Vector3 v = _rb->velocity();
  // Already still: setting the velocity again would wake the body every frame, and an idle
  // creature's body should fall asleep.
  if (v.x * v.x + v.z * v.z < STILL_SPEED * STILL_SPEED) return;
  _rb->SetVelocity({0.0f, v.y, 0.0f});
}

engine::Vector3 Animal::DirToPoint(engine::Vector3 point) const { return point - transform()->position(); }

// Turns by at most 300 degrees per second, which is 6 degrees in a 0.02 second frame, then keeps
// only the yaw so the creature stays upright.
void Animal::Look(engine::Vector3 point) {
  const engine::Quaternion to = engine::Quaternion::LookRotation(DirToPoint(point).Normalized());
  const engine::Quaternion turned = engine::Quaternion::RotateTowards(
      transform()->rotation(), to, MAX_TURN_DEGREES_PER_SECOND * engine::Time::DeltaTime());
  transform()->SetRotation(Yaw(turned));
}

void Animal::Attack() {
  if (_anim) _anim->SetTrigger("Attack");
  if (!_enemy) return;
  if (_fxHit) _fxHit->Play();
  _enemy->_Health()->Damage(_damage);
}

void Animal::Idle() {
  if (_anim) _anim->SetTrigger("Idle");
  StopMove();
}

void Animal::Run() {
  if (!_anim) return;
  if (_swimBehaviour && _swimBehaviour->IsSwimming()) {
    _anim->ResetTrigger("Run");
    _anim->SetTrigger("Swim");
  } else {
    _anim->ResetTrigger("Swim");
    _anim->SetTrigger("Run");
  }
}

void Animal::Jump() {
  if (_anim) _anim->SetTrigger("Jump");
}

// Needs a live _enemy. A strike sets _attack, which holds the creature in place, turning towards
// the enemy, until _attackRate has passed or the enemy gains CHASE_GIVE. With _attackDistance 3,
// an enemy at 4 is chased only once the pause ends, while one at 5 is chased at once.
void Animal::FollowAttack() {
  const engine::Vector3 enemyPos = _enemy->transform()->position();
  const float d = engine::Vector3::Distance(transform()->position(), enemyPos);
  const float now = engine::Time::GameTime();
  if (d <= _attackDistance && now - _attackTime >= _attackRate) {
    _attackTime = now;
    _attack = true;
    if (_anim) _anim->ResetTrigger("Run");
    Attack();
    StopMove();
  }
  if (d >= _attackDistance + CHASE_GIVE || !_attack) {
    _attack = false;
    Move(DirToPoint(enemyPos));
    Run();
    return;
  }
  Look(enemyPos);
  if (now - _attackTime >= _attackRate) _attack = false;
}

// Runs beyond 5 units and stops below 4. Between the two nothing changes, so a creature near the
// limit does not flicker between running and idling.
void Animal::Follow(engine::Transform& target) {
  const float d = engine::Vector3::Distance(transform()->position(), target.position());
  if (d > MIN_FOLLOW_DISTANCE) {
    Run();
    Move(target.position() - transform()->position());
  } else if (d < MIN_FOLLOW_DISTANCE - 1.0f) {
    Idle();
    Look(target.position());
  }
}

// Scales the current values in place: damage 1 becomes 10 and a 1 second rate about 0.67. Each
// call needs one StopRage, as a second start would multiply again.
void Animal::StartRage() {
  _damage *= RAGE_DAMAGE;
  _attackRate /= RAGE_RATE;
}

void Animal::StopRage() {
  _damage /= RAGE_DAMAGE;
  _attackRate *= RAGE_RATE;
}

void Animal::DamageInRadius(float radius) {
  // Copied: a death raised by the damage may run queries of its own.
  const std::vector<engine::Collider*> hits = Detect(radius);
  for (engine::Collider* c : hits) {
    Animal* animal = c->GetComponent<Animal>();
    if (animal && animal != this && animal->IsEnemy()) animal->_Health()->Damage(RADIUS_DAMAGE);
  }
}

}  // namespace Vantor
