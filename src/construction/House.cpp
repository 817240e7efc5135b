/*
 * Moves the house after the player's character by setting the body's velocity in each physics
 * step, once a start delay has passed. The distance to the character selects between standing by,
 * normal speed, hurried speed and a jump through TP, which ClosestDam supplies with a target.
 * _startSpeed keeps the scene's speed, since _speed is overwritten while following.
 */
#include "src/construction/House.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "src/construction/DamController.h"
#include "src/construction/MultiConstruction.h"
#include "src/core/DataManager.h"
#include "src/core/VtTool.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

namespace {
const Character* PlayerCharacter(const VtBehaviour& from) {
  const Player* p = from.player();
  return p ? p->Character() : nullptr;
}
}  // namespace

void House::Describe(engine::ComponentFields<House>& f) {
  f.Field("_speed", &House::_speed)
      .Field("_spawnOffset", &House::_spawnOffset)
      .Field("construction", &House::construction);
}

void House::Awake() {
  VtBehaviour::Awake();
  _rb = GetComponent<engine::Rigidbody>();
  _startSpeed = _speed;
}

void House::Start() {
  if (DataManager* data = dataManager(); data && data->GetLevel() > 2) {
    InvokeCallback(
        PLACE_DELAY,
        [this] {
          // The character is looked up when the delay ends, not when it starts; PLACE_DELAY is
          // shorter than MOVE_DELAY, so placing comes before following.
          if (const Character* c = PlayerCharacter(*this)) transform()->SetPosition(c->RespawnPoint() + _spawnOffset);
        },
        false);
  }
  InvokeCallback(
      MOVE_DELAY, [this] { _isMoving = true; }, false);
}

void House::FixedUpdate() {
  if (!_isMoving) return;
  const Character* c = PlayerCharacter(*this);
  if (!c) return;
  const engine::Vector3 toBeaver = c->transform()->position() - transform()->position();
  const float d = toBeaver.Magnitude();
  if (d <= FOLLOW_DISTANCE) return;
  if (_rb) {
    // Only the z share of the direction counts: 12 units off in x and 16 in z give d = 20 and n =
    // 0.8, so speed 5 becomes 4 along z. The vertical velocity is kept, so falling goes on.
    const float n = toBeaver.Normalized().z;
    _rb->SetVelocity({0.0f, _rb->velocity().y, n * _speed});
  }
  // Takes effect in the next physics step, as the velocity above is already set.
  _speed = d > HURRY_DISTANCE ? HURRY_FACTOR * _startSpeed : _startSpeed;
  if (d > JUMP_DISTANCE) TP();
}

DamController* House::ClosestDam() const {
  const LevelLoader* loader = LevelLoader::Current();
  if (loader && loader->closestMap) return loader->closestMap->_dam.Get();
  // A scene without the chain of maps: the dam nearest the beaver, each map holding one.
  std::vector<DamController*> dams;
  const engine::Scene& scene = engine::World::Current().ActiveScene();
  for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren<DamController>(dams, false);
  const Character* c = PlayerCharacter(*this);
  const engine::Vector3 origin = c ? c->transform()->position() : transform()->position();
  return Quillon::VtTool::FindClosestComponentInList(dams, origin);
}

void House::TP() {
  // FixedUpdate calls this in each step while the house is too far away; the flag limits it to one
  // jump per JUMP_COOLDOWN.
  if (_isTeleporting) return;
  _isTeleporting = true;
  if (DamController* dam = ClosestDam(); dam && dam->_Respawn()) {
    transform()->SetPosition(dam->_Respawn()->position() + _spawnOffset);
  }
  transform()->SetLocalScale(engine::Vector3::Zero());
  engine::Tweens::Scale(*transform(), 1.0f, GROW_SECONDS);
  InvokeCallback(
      JUMP_COOLDOWN, [this] { _isTeleporting = false; }, false);
}

}  // namespace Vantor
