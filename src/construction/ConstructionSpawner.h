#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Vantor {

class Construction;

// Releases a body (a companion beaver, a crate) and shows objects when one site completes.
class ConstructionSpawner : public VtBehaviour {
 public:
  static constexpr float SPAWN_DELAY = 0.2f;
  static constexpr float GROW_SECONDS = 0.2f;
  static constexpr float GLIDE_SECONDS = 1.0f;
  static constexpr float GLIDE_DISTANCE = 3.0f;

  // Scene values; the template and the spawn point may be empty.
  engine::Ref<Construction> _construction;
  std::shared_ptr<engine::Prefab> _prefab;
  engine::Ref<engine::Transform> _spawnPoint;
  std::vector<engine::Ref<engine::GameObject>> _objectsToActivate;

  static void Describe(engine::ComponentFields<ConstructionSpawner>& f);

  engine::GameObject* SpawnPrefab();

 protected:
  void Awake() override;
};

}  // namespace Vantor
