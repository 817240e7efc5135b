/*
 * Calls LevelLoader::UpdateLevels when a collider with both the expected tag and object name
 * enters; other colliders, or a missing loader, change nothing.
 */
#include "src/levels/LevelsTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "src/levels/LevelLoader.h"

namespace Vantor {

void LevelsTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(PLAYER_TAG) || other.gameObject()->name() != BEAVER_NAME) return;
  if (LevelLoader* loader = LevelLoader::Current()) loader->UpdateLevels();
}

}  // namespace Vantor
