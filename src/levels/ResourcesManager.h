#pragma once

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "src/core/AResourcesManager.h"

namespace engine {
class GameObject;
}

namespace Vantor {

// Chooses the template of the map with a given index: the first maps from the "Default" folder,
// later ones from a biome drawn once per index.
class ResourcesManager : public Quillon::AResourcesManager {
 public:
  static constexpr int EXECUTION_ORDER = -1;

  int ignoreFirstMapRandom = 7;
  std::vector<std::string> biomesPATH{"Forest/", "Desert/", "Ice/", "Volcano/"};
  std::vector<int> levelsReached;
  // The template most recently returned by GetMap (its root object).
  engine::Ref<engine::GameObject> mapLast;

  static void Describe(engine::ComponentFields<ResourcesManager>& f) {
    f.Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom)
        .Field("biomesPATH", &ResourcesManager::biomesPATH);
  }

  engine::GameObject* GetMap(int i);

 private:
  engine::GameObject* _GetMap(int num);
};

}  // namespace Vantor
