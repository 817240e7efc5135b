/*
 * Turns a map index into a template path and loads it. Biome numbers are drawn on first request
 * and appended to levelsReached, which a before-save callback copies to the save record. Awake
 * clears and refills that list from the record, so it has to run before the first GetMap.
 */
#include "src/levels/ResourcesManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/core/GameSaver.h"
#include "src/levels/Map.h"

namespace Vantor {

void ResourcesManager::Awake() {
  AResourcesManager::Awake();
  levelsReached.clear();
  if (GameSaver::data.levelsReached) {
    const int biomes = static_cast<int>(biomesPATH.size());
    // Iterates over copies, so a replaced number reaches the save record only at the next save.
    for (int biome : *GameSaver::data.levelsReached) {
      if (biome < 0 || biome >= biomes) {
        // A damaged entry: that map gets a fresh draw rather than no template at all.
        engine::Log::Error("levels", "saved biome " + std::to_string(biome) + " does not exist; drawn again");
        biome = engine::Random::Range(0, biomes);
      }
      levelsReached.push_back(biome);
    }
  }
  GameSaver::OnBeforeSave.Subscribe(GetLifetime(), [this] { SaveRandomLevelsData(); });
}

void ResourcesManager::SaveRandomLevelsData() {
  // Nothing drawn yet keeps the member as it was read (null on a fresh installation).
  if (!levelsReached.empty()) GameSaver::data.levelsReached = levelsReached;
}

int ResourcesManager::BiomeOf(int num) {
  // num must be at least ignoreFirstMapRandom, as a negative difference would wrap to a huge
  // size_t. With the default 7 and an empty list, map 9 gives entry 2, so three biomes are drawn
  // and the third is returned.
  const size_t entry = static_cast<size_t>(num - ignoreFirstMapRandom);
  while (levelsReached.size() <= entry) {
    levelsReached.push_back(engine::Random::Range(0, static_cast<int>(biomesPATH.size())));
  }
  return levelsReached[entry];
}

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
    const int biome = BiomeOf(num);
    // With the default folders, map 9 and biome 1 give "Maps/Desert/Map2", since 9 % 7 is 2.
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
