#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "src/core/GameSaver.h"
#include "src/creatures/BeaverAnimal.h"

namespace {

std::vector<Vantor::BeaverAnimal*> Companions() {
  std::vector<Vantor::BeaverAnimal*> found;
  engine::Scene& scene = engine::World::Current().ActiveScene();
  for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren<Vantor::BeaverAnimal>(found);
  return found;
}

}  // namespace

// The shipped game booted twice on one data directory: the companions of the lodges built are
// there in both sessions, one for each lodge.
TEST(Restart, BringsBackTheBuiltLodgesCompanions) {
  const auto dir = std::filesystem::temp_directory_path() / ("damworks-restart-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The second map with its first lodge built.
    engine::KeyValueStore store((dir / engine::KeyValueStoreSystem::FILE_NAME).string());
    store.SetString("gamedata1",
                    R"({"map":{"dam":null,"constructions":[{"step":3,"constructions":)"
                    R"([{"nbResources":999},{"nbResources":999},{"nbResources":999}]}],"currentMapIndex":1}})");
    store.Save();
  }
  damworks::AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  for (int session = 0; session < 2; ++session) {
    Vantor::GameSaver::data = {};
    damworks::GameRun run(options);
    ASSERT_TRUE(run.Boot());
    run.engine().RunForGameSeconds(2.0f, 0.02f);
    // This map's lodge and the first map's, which counts as built once the beaver is past it.
    EXPECT_EQ(Companions().size(), 2u) << "session " << session;
    run.engine().Quit();
  }
  std::filesystem::remove_all(dir);
}
