#pragma once

#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "src/core/VtSingleton.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Vantor {

// The one way short-lived effects are spawned: a copy that this object removes after its time,
// even when whoever asked for it is gone.
class TemporaryInstantiate : public VtSingleton<TemporaryInstantiate> {
 public:
  engine::GameObject* Instantiate(const engine::GameObject& original, engine::Vector3 position,
                                  engine::Quaternion rotation, float seconds);
  // An effect slot left empty in scene data spawns nothing.
  engine::GameObject* Instantiate(const std::shared_ptr<engine::Prefab>& original, engine::Vector3 position,
                                  engine::Quaternion rotation, float seconds);
};

}  // namespace Vantor
