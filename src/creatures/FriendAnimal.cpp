/*
 * Follows the player by looking afresh on each tick: the target is cleared before the scan, so a
 * player out of reach is dropped within about half a second.
 */
#include "src/creatures/FriendAnimal.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Vantor {

void FriendAnimal::Describe(engine::ComponentFields<FriendAnimal>& f) { f.Include<Animal>(); }

void FriendAnimal::UpdateBehaviour() {
  ReturnWhenLost();
  _target = nullptr;
  for (engine::Collider* c : Detect(DETECTION_RADIUS)) {
    if (c->gameObject()->CompareTag("Player")) _target = c->transform();
  }
}

void FriendAnimal::Update() {
  if (_target) {
    Follow(*_target);
  } else {
    Idle();
  }
}

}  // namespace Vantor
