/*
 * Counts the level-ups of currentDam and deactivates the children of objects at the second one.
 */
#include "src/creatures/DisableLaveWalls.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/construction/DamController.h"

namespace Vantor {

void DisableLaveWalls::Describe(engine::ComponentFields<DisableLaveWalls>& f) {
  f.Field("currentDam", &DisableLaveWalls::currentDam).Field("objects", &DisableLaveWalls::objects);
}

void DisableLaveWalls::Start() {
  currentDam->OnLevelUp.Subscribe(GetLifetime(), [this](float time) { onWaterUp(time); });
}

void DisableLaveWalls::onWaterUp(float /*time*/) {
  // Post-increment compares the old count: the first call sees 0 and returns, the second sees 1
  // and goes on, later ones see 2 or more and return.
  if (completedTimes++ != 1) return;
  for (engine::Transform* wall : objects->children()) wall->gameObject()->SetActive(false);
}

}  // namespace Vantor
