/*
 * Connects the beaver's components by events: Awake looks them up and subscribes, and the handlers
 * then drive animation, effects, camera and healing. Fly and rage switch a state on and leave a
 * delayed callback to switch it off. Healing and dropping resources run as routines whose ids are
 * kept, with 0 meaning none, so a new one can stop the old. _last_dam_pos is shared by respawning,
 * the fall check and the build sites, and is first set in Start.
 */
#include "src/player/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/core/VtManager.h"
#include "src/creatures/Health.h"
#include "src/creatures/PlayerAnimal.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Cam.h"
#include "src/player/IdleController.h"
#include "src/player/PlayerDatas.h"
#include "src/player/SkinController.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Inventory.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"
#include "src/ui/TemporaryInstantiate.h"
#include "src/ui/UnlockCanvas.h"

namespace Vantor {

namespace {
void PlayFx(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx) fx->Play();
}
void StopFx(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx) fx->Stop();
}
}  // namespace

void Character::Describe(engine::ComponentFields<Character>& f) {
  f.Field("_fxWalk", &Character::_fxWalk)
      .Field("_fxAnger", &Character::_fxAnger)
      .Field("_fxFireTrail", &Character::_fxFireTrail)
      .Field("_fxFireTorch", &Character::_fxFireTorch)
      .Field("_fxFlyJump", &Character::_fxFlyJump)
      .Field("_fxQuakeJump", &Character::_fxQuakeJump)
      .Field("_fxShockWave", &Character::_fxShockWave)
      .Field("_fxUpgrade", &Character::_fxUpgrade)
      .Field("_dropRate", &Character::_dropRate)
      .Field("healNormalDelay", &Character::healNormalDelay)
      .Field("healBeaverDelay", &Character::healBeaverDelay)
      .Field("healNormalStartDelay", &Character::healNormalStartDelay)
      .Field("healBeaverStartDelay", &Character::healBeaverStartDelay);
}

void Character::Awake() {
  VtBehaviour::Awake();
  _controller = GetComponent<IdleController>();
  _skinController = GetComponentInChildren<SkinController>(true);
  _anim = GetComponentInChildren<engine::Animator>(true);
  _break = GetComponent<BreakBehaviour>();
  _swim = GetComponent<SwimBehaviour>();
  _inventory = GetComponent<Inventory>();
  _animal = GetComponent<PlayerAnimal>();
  _health = GetComponent<Vantor::Health>();

  // The handlers use the looked-up components without null tests, so the object has to carry them.
  // Tying the subscriptions to this lifetime ends them with the character.
  engine::Lifetime* self = GetLifetime();
  _controller->OnIdle.Subscribe(self, [this] { StopWalk(); });
  _controller->OnMove.Subscribe(self, [this] { Walk(); });
  _break->OnBreak.Subscribe(self, [this] { Mine(); });
  _swim->OnSwim.Subscribe(self, [this] { Swim(); });
  _swim->OnStopSwim.Subscribe(self, [this] { StopSwim(); });
  _controller->OnChangeSpeed.Subscribe(self, [this] { _anim->SetSpeed(_controller->SpeedRatio()); });
  // Needs the rig's target and offset, which Cam::Awake sets.
  cam()->MoveToPlayer();
  _health->OnDie.Subscribe(self, [this] {
    // The respawn point is read when the delay ends, so a change made in those 1.5 seconds still
    // counts.
    InvokeCallback(
        RESPAWN_DELAY, [this] { Spawn(); }, false);
  });
  // The heal variant is chosen once, by the player's A/B sample.
  if (game()->ABbeaversHeal()) {
    _health->OnDamage.Subscribe(self, [this] { HealStartAB(); });
  } else {
    _health->OnDamage.Subscribe(self, [this] { Heal(); });
  }
}

Health* Character::Health() const { return _health.Get(); }
IdleController* Character::controller() const { return _controller.Get(); }
SkinController* Character::skinController() const { return _skinController.Get(); }

void Character::Start() {
  // CurrentDamRespawn falls back on this member when no map or dam is found, so it must hold the
  // present position first.
  _last_dam_pos = transform()->position();
  _last_dam_pos = CurrentDamRespawn();
}

engine::Vector3 Character::CurrentDamRespawn() const {
  const LevelLoader* loader = LevelLoader::Current();
  const Map* map = loader ? loader->currentMap.Get() : nullptr;
  return map && map->_dam ? map->_dam->Respawn() : _last_dam_pos;
}

void Character::PlaySound(const char* name, float volume) const {
  vtManager()->soundManager->PlayEffect(name, volume, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

void Character::Walk() {
  if (_swim->IsSwimming()) return;
  _anim->SetBool("Walk", true);
  if (_fxWalk && !_fxWalk->IsPlaying()) _fxWalk->Play();
}

void Character::StopWalk() {
  if (_swim->IsSwimming()) return;
  _anim->SetBool("Walk", false);
  StopFx(_fxWalk);
}

void Character::Swim() {
  StopWalk();
  cam()->RequestView(CameraView::SwimmingPlayer);
}

void Character::StopSwim() {
  cam()->RequestView(CameraView::Player);
  // Walking resumes on the shore even when the stick is not held.
  Walk();
}

void Character::Mine() {
  vtManager()->vibrationManager->SoftImpact(0.03f, "");
  _anim->SetTrigger("Mine");
}

void Character::Fly() {
  _anim->SetTrigger("FlyJump");
  _anim->SetBool("Fly", true);
  TemporaryInstantiate::Instance()->Instantiate(_fxFlyJump, transform()->position(), engine::Quaternion::Identity(),
                                                JUMP_FX_SECONDS);
  _controller->StartFly();
  _is_flying = true;
  InvokeCallback(
      FLY_SECONDS,
      [this] {
        if (_is_flying) StopFly();
      },
      false);
}

void Character::StopFly() {
  _is_flying = false;
  _anim->SetBool("Fly", false);
}

void Character::Rage() {
  PlaySound("FireWhoosh", 0.8f);
  _controller->StartRage();
  _break->StartRage();
  _animal->StartRage();
  PlayFx(_fxAnger);
  PlayFx(_fxFireTrail);
  PlayFx(_fxFireTorch);
  // Each use undoes only its own factor: two rages stack, then unwind one by one.
  InvokeCallback(
      RAGE_SECONDS,
      [this] {
        _controller->StopRage();
        _break->StopRage();
        _animal->StopRage();
        StopFx(_fxAnger);
        StopFx(_fxFireTrail);
        StopFx(_fxFireTorch);
      },
      false);
}

void Character::Quake() {
  _anim->SetTrigger("FlyJump");
  TemporaryInstantiate::Instance()->Instantiate(_fxQuakeJump, transform()->position(), engine::Quaternion::Identity(),
                                                JUMP_FX_SECONDS);
  _controller->StartQuake();
}

void Character::ShockWave(engine::Vector3 point) {
  const engine::Vector3 here = transform()->position();
  if (_fxShockWave && _fxShockWave->Root()) {
    // The effect stands at the beaver's x and z but at the impact height: from (5, 3, 2) with
    // point.y 0 it appears at (5, 0, 2). The prefab root's own rotation is kept.
    TemporaryInstantiate::Instance()->Instantiate(_fxShockWave, {here.x, point.y, here.z},
                                                  _fxShockWave->Root()->transform()->rotation(), SHOCKWAVE_FX_SECONDS);
  }
  PlaySound("ImpactWood", 0.8f);
  _break->BreakInRadius(SHOCKWAVE_RADIUS);
  _animal->DamageInRadius(SHOCKWAVE_RADIUS);
  // Runs a second after the breaking, with a radius 2 units wider, so what lies just outside the
  // break radius is within reach too.
  InvokeCallback(
      ATTRACT_DELAY, [this] { _inventory->AttractInRadius(ATTRACT_RADIUS); }, false);
}

void Character::Glow() {
  TemporaryInstantiate::Instance()->Instantiate(_fxUpgrade, transform()->position(), engine::Quaternion::Identity(),
                                                GLOW_SECONDS);
}

void Character::UpLevel(float time) {
  _controller->Stop(true);
  InvokeCallback(
      time, [this] { _controller->Stop(false); }, false);
}

void Character::Freeze(bool freeze) {
  if (freeze) {
    _controller->Stop(true);
    _controller->SetFreezeStop(true);
  } else {
    // Releases in reverse order: the freeze flag is off by the time Stop(false) is called.
    _controller->SetFreezeStop(false);
    _controller->Stop(false);
  }
}

void Character::SetSpeed(float speed) { _controller->SetSpeed(speed); }

void Character::SetUpgrade(int level) {
  const PlayerLevelData* row = PlayerDatas::Instance()->GetLevelData(level);
  // A level without a row leaves speed, break rate, skin and yields as they were.
  if (!row) return;
  SetSpeed(row->speed);
  _break->SetBreakRate(row->breakRate);
  _skinController->SetUpgradeSkin(level);
  // Every kind named up to this level gets its row's yield; a later row of the same kind wins.
  for (const PlayerLevelData& r : PlayerDatas::Instance()->Datas()) {
    if (r.level <= level) _break->SetItemMultiplier(r.itemType, r.itemMultiplier);
  }
}

void Character::UnlockPower(PowerType power) {
  _skinController->SetPowerSkin(power);
  game()->menuGame->TogglePower(power);
}

void Character::EquipPower(PowerType power) { _skinController->SetPowerSkin(power); }

void Character::Update() {
  // The limit is relative to the respawn height, so it moves with the respawn point instead of
  // being a fixed depth.
  if (transform()->position().y >= _last_dam_pos.y - Animal::FALL_LIMIT) return;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::Zero());
  transform()->SetPosition(_last_dam_pos);
}

void Character::Spawn() {
  _animal->Spawn(_last_dam_pos);
  _anim->SetTrigger("Idle");
}

void Character::StopHealRoutine() {
  if (_healRoutine) StopRoutine(_healRoutine);
  _healRoutine = 0;
}

engine::Routine Character::PlainHeal() {
  // Heal restarts this wait on each hit: hits at 0 and 2 seconds reset the health at 5, not at 3.
  co_await engine::WaitForSeconds{PLAIN_HEAL_DELAY};
  _health->ResetHealth();
}

void Character::Heal() {
  StopHealRoutine();
  _healRoutine = StartRoutine(PlainHeal());
}

engine::Routine Character::GradualHeal() {
  // Read once per start, while currentHealDelay is read again after each step, so a changed pace
  // takes effect without a restart.
  co_await engine::WaitForSeconds{healcurrentStartDelay};
  while (true) {
    // Tested before each step, so full health ends the heal and restores the normal delays for the
    // next one.
    if (_health->IsFullHP()) {
      currentHealDelay = healNormalDelay;
      healcurrentStartDelay = healNormalStartDelay;
      co_return;
    }
    // The wait after each step sets the pace: 20 steps take about 7 seconds at 0.35 and 1.4
    // seconds at 0.07.
    _health->StepHeal(HEAL_STEP);
    co_await engine::WaitForSeconds{currentHealDelay};
  }
}

void Character::HealStartAB() {
  // Stopping the running heal makes the start delay count again from the latest hit, and keeps two
  // routines from healing at once. isHealing stays true after a heal runs out by itself; StopHeal
  // clears it when the last healer leaves.
  if (isHealing) StopHealRoutine();
  isHealing = true;
  _healRoutine = StartRoutine(GradualHeal());
}

void Character::BeaverHeal(Animal& beaver) {
  currentHealDelay = healBeaverDelay;
  healcurrentStartDelay = healBeaverStartDelay;
  currentHealer.emplace_back(&beaver);
  // Only the first healer restarts the routine; when a second one joins, the heal goes on without
  // a new start delay, and no faster.
  if (currentHealer.size() == 1) HealStartAB();
}

void Character::StopHeal(Animal& beaver) {
  auto it = std::find_if(currentHealer.begin(), currentHealer.end(),
                         [&beaver](const engine::Ref<Animal>& a) { return a.Get() == &beaver; });
  if (it == currentHealer.end()) return;
  // Removes one entry for this beaver, so each BeaverHeal needs its own StopHeal. The heal goes on
  // while other healers remain.
  currentHealer.erase(it);
  if (!currentHealer.empty()) return;
  StopHealRoutine();
  isHealing = false;
  currentHealDelay = healNormalDelay;
  if (!_health->IsFullHP()) HealStartAB();
}

void Character::OnTriggerEnter(engine::Collider& other) {
  if (!PlayingAtSite(other)) return;
  EnterSite(other);
}

void Character::OnTriggerExit(engine::Collider& other) {
  if (!PlayingAtSite(other)) return;
  game()->menuGame->ShowButton(false);
  LeaveSite(other);
}

bool Character::PlayingAtSite(const engine::Collider& zone) const {
  // The game is gone first when everything is torn down; the zones then report their exits.
  const Game* g = game();
  return g && g->state() == Game::States::Playing && zone.CompareTag("Construction");
}

void Character::EnterSite(engine::Collider& zone) {
  if (Construction* site = zone.GetComponentInParent<Construction>()) {
    // The button may be pressed long after this, so the callback holds a Ref and tests it instead
    // of keeping a bare pointer.
    engine::Ref<Construction> target(site);
    game()->menuGame->AddBListener(
        [this, target] {
          if (target) StartDrop(*target);
        },
        site->resourceSprite());
    game()->menuGame->ShowButton(true);
  }
  // Reaching a dam's zone moves the respawn point to that dam, whether or not a Construction was
  // found too.
  if (DamController* dam = zone.GetComponentInParent<DamController>()) _last_dam_pos = dam->Respawn();
}

void Character::LeaveSite(engine::Collider& zone) {
  if (!zone.GetComponentInParent<Construction>()) return;
  // Clearing the flag also ends the loop of DropRoutine, which tests it on each pass.
  _isConstruction = false;
  if (_dropRoutine) StopRoutine(_dropRoutine);
  _dropRoutine = 0;
  if (UnlockCanvas* offer = UnlockCanvas::Instance()) offer->HideUnclock();
}

void Character::StartDrop(Construction& site) {
  // Must be set before the routine starts, as DropRoutine tests it on its first pass.
  _isConstruction = true;
  if (_dropRoutine) StopRoutine(_dropRoutine);  // one site at a time
  _dropRoutine = StartRoutine(DropRoutine(&site));
  game()->menuGame->ShowButton(false);
}

engine::Routine Character::DropRoutine(engine::Ref<Construction> site) {
  // The conditions are tested again after each wait, since the site may be destroyed, filled or
  // left in between.
  while (site && site->CurrentResources() < site->RequiredResources() && _isConstruction) {
    // Running out does not end the loop: it keeps checking every _dropRate seconds, so dropping
    // resumes once the inventory holds the needed resource.
    if (_inventory->GetResources(site->CurrentResource()) <= 0) {
      site->EmptyPlayer();
      game()->menuGame->ShowButton(false);
    } else {
      PlaySound("Pop4", 1.0f);
      _inventory->DropResource(*site);
    }
    co_await engine::WaitForSeconds{_dropRate};
  }
  _dropRoutine = 0;
}

}  // namespace Vantor
