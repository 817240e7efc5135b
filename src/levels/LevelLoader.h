#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class Map;

// The chain of island maps: builds the first ones, keeps a window of up to five around the map
// whose dam is nearest the beaver, and moves the current map on when its dam is finished.
class LevelLoader : public VtBehaviour {
 public:
  static constexpr int EXECUTION_ORDER = 1;
  // The HUD's map button serves the default maps only.
  static constexpr int MINIMAP_MAPS = 7;

  // The registry entry: the loader of the active scene.
  static LevelLoader* Current();

  int length = 0;
  engine::Ref<Map> currentMap;
  engine::Ref<Map> closestMap;
  // Scene data: where a new game starts; a save record with a map index overrides it.
  int currentMapIndex = 0;

  static void Describe(engine::ComponentFields<LevelLoader>& f);

  const std::vector<engine::Ref<Map>>& levels() const { return _levels; }
  // Whether the map is one of the chain's live maps.
  bool Holds(const Map* map) const;

  void UpdateLevels();
  void NextLevel();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Map* Spawner(int index, Map* neighbour, bool isNext);
  void ActiveLevel(int id, bool active);
  void DestroyLevel(int id);
  // Where the beaver is, or the current map's dam before there is one.
  engine::Vector3 BeaverPosition() const;
  void ApplyClosestMap();

  std::vector<engine::Ref<Map>> _levels;

  static inline engine::Ref<LevelLoader> LEVELLOADER;
};

}  // namespace Vantor
