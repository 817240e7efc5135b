#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/AResourcesManager.h"

namespace Vantor {

class Map;

// Chooses the template of the map with a given index: the first maps from the "Default" folder,
// later ones from a biome drawn once per index.
class ResourcesManager : public Quillon::AResourcesManager {
 public:
  static constexpr int EXECUTION_ORDER = -1;

  int ignoreFirstMapRandom = 7;
  std::vector<std::string> biomesPATH{"Forest/", "Desert/", "Ice/", "Volcano/"};
  std::vector<int> levelsReached;
  // The template most recently returned by GetMap.
  engine::Ref<Map> mapLast;

  static void Describe(engine::ComponentFields<ResourcesManager>& f);

  // The template of chain index i; null (logged) when it does not exist.
  Map* GetMap(int i);

 protected:
  // Takes the biomes drawn in earlier runs from the save record, so a map index keeps its biome.
  void Awake() override;

 private:
  Map* _GetMap(int num);
  // Entry k is map k + ignoreFirstMapRandom, however the indices are asked for.
  int BiomeOf(int num);
  void SaveRandomLevelsData();
};

}  // namespace Vantor
