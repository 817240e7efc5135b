/*
 * Builds small maps in memory, saves them as JSON prefabs in a temporary folder, and serves that
 * folder as a resource system, so level tests run on dams and distances they know. Constructing
 * TestMaps writes the files, so it has to be in the engine before a loader asks for a map.
 * BuildMap can also be called directly to put one map into a live scene.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "tests/resources/EconomyBuilders.h"

namespace damworks_test {

// Small map templates written to a folder of their own, found before the source tree's assets.
class TestMaps : public engine::Resources {
 public:
  // Map n of a chain that starts at the origin lies at z = 110 n, so map 2 is at z = 220.
  static constexpr float SPACING = 110.0f;

  // Folder is static because it is called here before the object exists, to feed the base class.
  TestMaps() : engine::Resources(Folder()) { WriteAll(); }
  int Priority() const override { return -1000; }

  static std::string Folder() {
    // The process id keeps test runs in parallel out of each other's files; process 4711 uses
    // damworks-levels-4711.
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("damworks-levels-" + std::to_string(::getpid()))).string();
    return dir;
  }

  // A map: its dam (three steps, a respawn point) at the origin of the map, chained along +z.
  static void BuildMap(engine::Scene& scene, const std::string& name) {
    using engine::GameObject;
    GameObject* root = GameObject::CreateIn(scene, name);
    auto* map = root->AddComponent<Vantor::Map>();
    map->nextMapOffset = {0, 0, SPACING};
    map->previousMapOffset = {0, 0, -SPACING};
    GameObject* damObject = GameObject::Create("Dam", root->transform());
    auto* dam = damObject->AddComponent<Vantor::DamController>();
    for (int i = 0; i < 3; ++i) {
      dam->_steps.push_back(
          GameObject::Create("Step" + std::to_string(i), damObject->transform())->AddComponent<Vantor::Step>());
    }
    GameObject* respawn = GameObject::Create("Respawn", damObject->transform());
    // Relative to the dam: one unit up and four towards the previous map.
    respawn->transform()->SetLocalPosition({0, 1, -4});
    dam->_respawn = respawn->transform();
    map->_dam = dam;
  }

 private:
  static void WriteAll() {
    const std::vector<std::string> folders{"Default", "Forest", "Desert", "Ice", "Volcano"};
    for (const std::string& folder : folders) {
      for (int n = 0; n < 7; ++n) {
        const std::string path = "Maps/" + folder + "/Map" + std::to_string(n);
        const std::string file = Folder() + "/" + path + ".json";
        // Fixtures construct TestMaps again for each test; the files the first one wrote are kept
        // and reused.
        if (std::filesystem::exists(file)) continue;
        engine::Scene scene(path, false);
        BuildMap(scene, folder + std::to_string(n));
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::string error;
        // BuildMap adds one root to the empty scene, so root 0 is the whole map. A failed write
        // throws, which stops the test before it runs on absent maps.
        if (!engine::SceneWriter().WriteFile({scene.GetRoot(0)}, file, error)) throw std::runtime_error(error);
      }
    }
  }
};

// The chain index of each map the loader holds, in list order.
inline std::vector<int> Indices(const Vantor::LevelLoader& loader) {
  std::vector<int> out;
  // An empty slot shows up as -1, so the result keeps the length and positions of the list.
  for (const auto& m : loader.levels()) out.push_back(m ? m->currentLevelIndex : -1);
  return out;
}

// A level loader starting at a chain index.
inline Vantor::LevelLoader* AddLevelLoader(int startIndex) {
  Vantor::LevelLoader* loader = nullptr;
  economy::Build("LevelLoader", [&](engine::GameObject& o) {
    loader = o.AddComponent<Vantor::LevelLoader>();
    // Set inside the build callback, together with adding the component, so the index is in place
    // when Build returns.
    loader->currentMapIndex = startIndex;
  });
  return loader;
}

}  // namespace damworks_test
