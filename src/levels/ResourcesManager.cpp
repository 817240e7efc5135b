#include "src/levels/ResourcesManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/levels/Map.h"

namespace Vantor {

Map* ResourcesManager::GetMap(int i) {
  Map* map = _GetMap(i);
  mapLast = map;
  return map;
}

Map* ResourcesManager::_GetMap(int num) {
  std::string path;
  if (num < ignoreFirstMapRandom) {
    path = "Maps/Default/Map" + std::to_string(num);
  } else {
    engine::Log::Info("levels", "LEVELS REACHED:   " + std::to_string(levelsReached.size()));
    int biome = 0;
    if (static_cast<int>(levelsReached.size()) + 6 < num) {
      biome = engine::Random::Range(0, 4);
      levelsReached.push_back(biome);
    } else {
      biome = levelsReached[static_cast<size_t>(num - 7)];
    }
    path = "Maps/" + biomesPATH[static_cast<size_t>(biome)] + "Map" + std::to_string(num % 7);
  }
  std::shared_ptr<engine::Prefab> prefab = Load<engine::Prefab>(path);
  Map* map = prefab ? prefab->GetComponent<Map>() : nullptr;
  if (!map) engine::Log::Error("levels", path + " is not a map template");
  return map;
}

void ResourcesManager::Describe(engine::ComponentFields<ResourcesManager>& f) {
  f.Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom)
      .Field("biomesPATH", &ResourcesManager::biomesPATH);
}

}  // namespace Vantor
