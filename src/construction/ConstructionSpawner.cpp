/*
 * Hides a list of objects on waking, then waits for one site's completion event. SPAWN_DELAY later
 * it places a copy of the template at the spawn point and shows the objects. Without a site
 * nothing is subscribed, so this code never shows them again.
 */
#include "src/construction/ConstructionSpawner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "src/construction/Construction.h"
#include "src/creatures/Animal.h"

namespace Vantor {

void ConstructionSpawner::Describe(engine::ComponentFields<ConstructionSpawner>& f) {
  f.Field("_construction", &ConstructionSpawner::_construction)
      .Field("_prefab", &ConstructionSpawner::_prefab)
      .Field("_spawnPoint", &ConstructionSpawner::_spawnPoint)
      .Field("_objectsToActivate", &ConstructionSpawner::_objectsToActivate);
}

void ConstructionSpawner::Awake() {
  VtBehaviour::Awake();
  for (const auto& object : _objectsToActivate) {
    if (object) object->SetActive(false);
  }
  if (!_construction) return;
  _construction->OnComplete.Subscribe(GetLifetime(), [this](engine::Vector3) {
    InvokeCallback(
        SPAWN_DELAY,
        [this] {
          if (_prefab && _spawnPoint) SpawnPrefab();
          for (const auto& object : _objectsToActivate) {
            if (object) object->SetActive(true);
          }
        },
        false);
  });
}

engine::GameObject* ConstructionSpawner::SpawnPrefab() {
  if (!_prefab || !_prefab->Root() || !_spawnPoint) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*_prefab->Root(), _spawnPoint->position(), _spawnPoint->rotation());
  engine::Transform* t = copy->transform();
  t->SetLocalScale(engine::Vector3::Zero());
  engine::Tweens::Scale(*t, 1.0f, GROW_SECONDS);
  // A copy without a rigidbody only grows in place; the glide is for physics bodies.
  if (auto* rb = copy->GetComponent<engine::Rigidbody>()) {
    // Kinematic during the glide, so that forces and gravity do not pull against the tween;
    // physics takes over when the tween completes.
    rb->SetKinematic(true);
    // The copy may be destroyed before the glide ends, so the callback tests a Ref instead of
    // using the raw pointer.
    engine::Ref<engine::Rigidbody> body(rb);
    const engine::Vector3 to = _spawnPoint->position() + _spawnPoint->forward() * GLIDE_DISTANCE;
    engine::Tweens::Move(*t, to, GLIDE_SECONDS).OnComplete([body] {
      if (body) body->SetKinematic(false);
    });
  }
  if (auto* animal = copy->GetComponent<Animal>()) animal->SetSpawnPoint(_spawnPoint);
  return copy;
}

}  // namespace Vantor
