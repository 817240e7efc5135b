#include "src/levels/ResourcesManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Vantor {

engine::GameObject* ResourcesManager::GetMap(int i) {
  engine::GameObject* map = _GetMap(i);
  mapLast = map;
  return map;
}

engine::GameObject* ResourcesManager::_GetMap(int num) {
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
  return prefab ? prefab->Root() : nullptr;
}

}  // namespace Vantor
