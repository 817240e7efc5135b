#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Prefab;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Vantor {

class Health;
class SwimBehaviour;

// Base of every creature that walks, fights, dies and respawns, the player's beaver included.
// A slow decide tick (UpdateBehaviour) picks targets; the kinds act on them every frame.
class Animal : public VtBehaviour {
 public:
  static constexpr float MIN_FOLLOW_DISTANCE = 5.0f;
  static constexpr float UPDATE_RATE = 0.5f;
  static constexpr float DETECTION_RADIUS = 5.0f;
  static constexpr float RADIUS_DAMAGE = 20.0f;
  static constexpr float MAX_TURN_DEGREES_PER_SECOND = 300.0f;
  static constexpr float HEIGHT_TOLERANCE = 1.0f;
  // A creature this far below where it started, or this far from any walkable surface, is lost.
  static constexpr float FALL_LIMIT = 15.0f;
  static constexpr float OFF_MESH_LIMIT = 2.0f;
  // Slower than this across the ground counts as standing still.
  static constexpr float STILL_SPEED = 1e-3f;

  static void Describe(engine::ComponentFields<Animal>& f);

  bool IsEnemy() const { return _isEnemy; }
  Health* _Health() const;
  engine::Transform* SpawnPoint() const;
  void SetSpawnPoint(engine::Transform* point);

  virtual void StartBehaviour();
  virtual void UpdateBehaviour() {}
  virtual void Die();
  virtual void Attack();
  virtual void Idle();
  virtual void Run();
  virtual void Jump();

  void Spawn(engine::Vector3 position);
  // Where respawns and returns happen: the spawn point when there is one, else the start.
  engine::Vector3 HomePosition() const;
  // Two creatures, or a creature and a breakable, meet only at about the same height.
  static bool WithinHeight(engine::Vector3 a, engine::Vector3 b);
  // Near a walkable surface of a loaded map; anywhere while no map has one.
  bool IsOnNavMesh() const;
  bool IsSwimming() const;
  // Puts a creature that fell off the map or wandered off the walkable surface back home; true
  // when it did.
  bool ReturnWhenLost();
  // Every collider of every layer overlapping the sphere; valid until the next query.
  const std::vector<engine::Collider*>& Detect(float radius);
  void Move(engine::Vector3 dir);
  void SetDir(engine::Vector3 dir);
  void StopMove();
  engine::Vector3 DirToPoint(engine::Vector3 point) const;
  void Look(engine::Vector3 point);
  void FollowAttack();
  void Follow(engine::Transform& target);
  void StartRage();
  void StopRage();
  // Every enemy creature within radius takes RADIUS_DAMAGE.
  void DamageInRadius(float radius);

  void SetEnemy(Animal* enemy) { _enemy = enemy; }
  Animal* enemy() const { return _enemy.Get(); }
  void SetTarget(engine::Transform* target);
  engine::Transform* target() const;

  // Scene values.
  float _speed = 10.0f;
  bool _isEnemy = false;
  float _attackRate = 1.0f;
  float _attackDistance = 3.0f;
  float _damage = 1.0f;
  engine::Ref<engine::ParticleSystem> _fxHit;
  std::shared_ptr<engine::Prefab> _fxDie;
  std::shared_ptr<engine::Prefab> _fxSpawn;
  bool _respawn = true;
  float _respawnRate = 30.0f;

 protected:
  void Awake() override;
  void Start() override;

  engine::Ref<SwimBehaviour> _swimBehaviour;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Transform> _target;
  engine::Ref<Animal> _enemy;
  engine::Ref<engine::Collider> _collider;
  engine::Vector3 _startPos;
  float _attackTime = 0.0f;
  bool _attack = false;

 private:
  void SpawnEffect(const std::shared_ptr<engine::Prefab>& fx) const;

  engine::Ref<Health> _health;
  engine::Ref<engine::Transform> _spawnPoint;
  std::vector<engine::Collider*> _detected;
};

}  // namespace Vantor
