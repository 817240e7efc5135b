#pragma once

#include <memory>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/PowerType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Animator;
class ParticleSystem;
class Prefab;
class Routine;
}  // namespace engine

namespace Vantor {

class Animal;
class BreakBehaviour;
class Inventory;
class Construction;
class Health;
class IdleController;
class PlayerAnimal;
class SkinController;
class SwimBehaviour;

// The player's beaver: ties movement, swimming and health to animation, effects, sounds and the
// camera; runs the fly, rage and quake powers; heals after damage and respawns after death.
class Character : public VtBehaviour {
 public:
  static constexpr float FLY_SECONDS = 3.0f;
  static constexpr float RAGE_SECONDS = 10.0f;
  static constexpr float JUMP_FX_SECONDS = 2.0f;
  static constexpr float SHOCKWAVE_FX_SECONDS = 2.0f;
  static constexpr float GLOW_SECONDS = 3.0f;
  static constexpr float SHOCKWAVE_RADIUS = 10.0f;
  static constexpr float ATTRACT_DELAY = 1.0f;
  static constexpr float ATTRACT_RADIUS = 12.0f;
  static constexpr float RESPAWN_DELAY = 1.5f;
  static constexpr float PLAIN_HEAL_DELAY = 3.0f;
  static constexpr float HEAL_STEP = 0.01f;

  static void Describe(engine::ComponentFields<Character>& f);

  float healNormalDelay = 0.35f;
  float healBeaverDelay = 0.07f;
  float currentHealDelay = 0.35f;
  float healNormalStartDelay = 2.0f;
  float healBeaverStartDelay = 0.5f;
  float healcurrentStartDelay = 2.0f;
  bool isHealing = false;

  engine::Ref<engine::ParticleSystem> _fxWalk;
  engine::Ref<engine::ParticleSystem> _fxAnger;
  engine::Ref<engine::ParticleSystem> _fxFireTrail;
  engine::Ref<engine::ParticleSystem> _fxFireTorch;
  std::shared_ptr<engine::Prefab> _fxFlyJump;
  std::shared_ptr<engine::Prefab> _fxQuakeJump;
  std::shared_ptr<engine::Prefab> _fxShockWave;
  std::shared_ptr<engine::Prefab> _fxUpgrade;
  float _dropRate = 0.1f;  // seconds between two resources dropped on a build site

  Vantor::Health* Health() const;
  engine::Vector3 RespawnPoint() const { return _last_dam_pos; }
  // Where the dam of the current map puts the beaver back; the respawn point while no map is loaded.
  engine::Vector3 CurrentDamRespawn() const;
  void SetRespawnPoint(engine::Vector3 point) { _last_dam_pos = point; }
  IdleController* controller() const;
  SkinController* skinController() const;
  bool isFlying() const { return _is_flying; }
  int healerCount() const { return static_cast<int>(currentHealer.size()); }

  void Fly();
  void Rage();
  void Quake();
  void ShockWave(engine::Vector3 point);
  void Glow();
  void UpLevel(float time);
  void Freeze(bool freeze);
  void SetSpeed(float speed);
  void SetUpgrade(int level);
  void UnlockPower(PowerType power);
  void EquipPower(PowerType power);
  // Healer beavers of the gradual heal.
  void BeaverHeal(Animal& beaver);
  void StopHeal(Animal& beaver);
  void Spawn();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  // A beaver that went through the island (a quake's dive can) is put back at its dam.
  void Update() override;

 private:
  void Walk();
  void StopWalk();
  void Swim();
  void StopSwim();
  void Mine();
  void Heal();
  void HealStartAB();
  void StopFly();
  void StopHealRoutine();
  void PlaySound(const char* name, float volume) const;
  engine::Routine PlainHeal();
  engine::Routine GradualHeal();
  // Build sites: the build button on entering a site's zone, then one piece every _dropRate.
  bool PlayingAtSite(const engine::Collider& zone) const;
  void EnterSite(engine::Collider& zone);
  void LeaveSite(engine::Collider& zone);
  void StartDrop(Construction& site);
  engine::Routine DropRoutine(engine::Ref<Construction> site);

  engine::Ref<IdleController> _controller;
  engine::Ref<SkinController> _skinController;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<BreakBehaviour> _break;
  engine::Ref<SwimBehaviour> _swim;
  engine::Ref<Inventory> _inventory;
  engine::Ref<PlayerAnimal> _animal;
  engine::Ref<Vantor::Health> _health;
  bool _is_flying = false;
  engine::Vector3 _last_dam_pos;
  engine::RoutineId _healRoutine = 0;
  bool _isConstruction = false;
  engine::RoutineId _dropRoutine = 0;
  std::vector<engine::Ref<Animal>> currentHealer;
};

}  // namespace Vantor
