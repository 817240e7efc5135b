/*
 * Moves the beaver to another dam once this object's own dam reports completion. The completion
 * event starts a short wait, after which the show runs as a set of delayed callbacks, each timed
 * from the call to Teleport and not from the step before it. The callbacks hold Refs and test them
 * first, because the beaver or the destination may be gone by the time they run.
 */
#include "src/levels/LevelTeleporter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "src/construction/DamController.h"
#include "src/core/VtTool.h"
#include "src/game/Game.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

void LevelTeleporter::Describe(engine::ComponentFields<LevelTeleporter>& f) {
  f.Field("_dam", &LevelTeleporter::_dam).Field("_fxGeysir", &LevelTeleporter::_fxGeysir);
}

void LevelTeleporter::Init() {
  if (!_dam) return;
  _dam->OnComplete.Subscribe(GetLifetime(), [this] {
    InvokeCallback(
        START_DELAY, [this] { Teleport(); }, false);
  });
}

// Looked up when the show starts, after the start delay, so a change of current map made during
// that delay still counts. Returns null when there is no loader.
DamController* LevelTeleporter::GetNextDam() const {
  LevelLoader* loader = LevelLoader::Current();
  if (!loader) return nullptr;
  Map* closest = loader->closestMap.Get();
  DamController* dam = closest ? closest->_dam.Get() : nullptr;
  // The beaver stands at the finished dam, so that one is usually the closest: the show then
  // goes on to the map that has just become current.
  if (dam == _dam.Get() && loader->currentMap && loader->currentMap->_dam) dam = loader->currentMap->_dam.Get();
  return dam;
}

// With the header's constants, counted from this call: shrinking runs from 2.0 to 2.5 s, the move
// comes at 3.0, the throw at 3.5 with growth done by 3.75, and the release at 4.0. Keep each
// step's start after the end of the previous one, or the beaver is moved before it has shrunk or
// released before it is full size.
void LevelTeleporter::Teleport() {
  Player* p = player();
  Character* beaver = p ? p->Character() : nullptr;
  if (!beaver) return;
  _nextDam = GetNextDam();
  engine::Transform* body = beaver->transform();
  engine::Ref<Character> ref(beaver);
  auto* rigidbody = beaver->GetComponent<engine::Rigidbody>();
  beaver->Freeze(true);
  // Loops without end; the Kill in the last callback is what stops the spin.
  engine::Tweens::Rotate(*body, body->eulerAngles() + engine::Vector3{0.0f, 180.0f, 0.0f}, SPIN_LOOP_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
  PopFX(body->position());
  if (rigidbody) rigidbody->SetVelocity({});

  // Without a destination dam the beaver stays where it is and is set free at the end.
  engine::Ref<DamController> destination = _nextDam;
  InvokeCallback(
      SHRINK_AT,
      [this, ref, destination] {
        if (!ref) return;
        if (destination && destination->_Respawn()) PopFX(destination->_Respawn()->position() - engine::Vector3::Up());
        if (destination) engine::Tweens::Scale(*ref->transform(), 0.0f, SHRINK_SECONDS);
      },
      false);
  InvokeCallback(
      MOVE_AT,
      [ref, destination] {
        if (!ref || !destination) return;
        engine::Transform* respawn = destination->_Respawn();
        ref->transform()->SetPosition(respawn ? respawn->position() : destination->transform()->position());
        // The closest map, the respawn point and the HUD's map button follow the beaver at once.
        if (LevelLoader* loader = LevelLoader::Current()) loader->UpdateLevels();
      },
      false);
  InvokeCallback(
      THROW_AT,
      [ref] {
        if (!ref) return;
        if (auto* rb = ref->GetComponent<engine::Rigidbody>())
          rb->AddForce(engine::Vector3::Up() * THROW_IMPULSE, engine::ForceMode::Impulse);
        engine::Tweens::Scale(*ref->transform(), 1.0f, GROW_SECONDS);
      },
      false);
  InvokeCallback(
      END_AT,
      [ref] {
        if (!ref) return;
        // Killed before the beaver is unfrozen, so the spin no longer turns it once the player has
        // control again.
        engine::Tweens::Kill(ref->transform());
        ref->Freeze(false);
      },
      false);
}

// The effect swells to five times its scale over 2 s while its particle start size doubles, then
// shrinks for 0.5 s and destroys itself, so an instance lasts about 2.5 s. Without a prefab
// nothing is shown and the teleport goes on.
void LevelTeleporter::PopFX(engine::Vector3 pos) {
  if (!_fxGeysir || !_fxGeysir->Root()) return;
  Game* g = game();
  engine::Transform* parent = g && g->map ? g->map->transform() : nullptr;
  engine::GameObject* fx = engine::Instantiate(*_fxGeysir->Root(), pos, engine::Quaternion::Identity(), parent);
  if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) {
    engine::Ref<engine::ParticleSystem> system(particles);
    const float size = particles->startSize.constant();
    StartRoutine(Quillon::VtTool::MoveValue(
        [system](float value) {
          if (system) system->startSize = value;
        },
        size, size + size, GEYSER_SECONDS));
  }
  engine::Ref<engine::GameObject> instance(fx);
  engine::Tweens::Scale(*fx->transform(), GEYSER_SCALE, GEYSER_SECONDS).OnComplete([instance] {
    if (!instance) return;
    engine::Tweens::Scale(*instance->transform(), 0.0f, GEYSER_FADE_SECONDS).OnComplete([instance] {
      if (instance) engine::Destroy(instance.Get());
    });
  });
}

}  // namespace Vantor
