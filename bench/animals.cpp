#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "bench/AllocationCount.h"
#include "bench/SavedGame.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "src/core/GameSaver.h"
#include "src/creatures/Animal.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"

// Frames of the shipped game on the second map with the bot playing, with the map's own creatures
// or with creatures added around the beaver until the map holds state.range(0) of them: enemies
// chasing it, friends following, companions fighting, every one looking around twice a second.
namespace {

int CountAnimals(const Vantor::Map& map) {
  std::vector<Vantor::Animal*> found;
  map.GetComponentsInChildren<Vantor::Animal>(found);
  return static_cast<int>(found.size());
}

void BM_FrameWithAnimals(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  Vantor::GameSaver::data = {};
  damworks::AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 7;
  options.dataDir = damworks_bench::DataDirAtMap("animals", 1);
  damworks::GameRun run(options);
  if (!run.Boot()) {
    state.SkipWithError("the game does not boot");
    return;
  }
  engine::Engine& e = run.engine();
  e.RunForGameSeconds(3.0f, 0.02f);
  Vantor::Map* map = Vantor::LevelLoader::Current()->currentMap.Get();
  auto* beaver = engine::World::Current().FindFirst<Vantor::Character>(false);
  if (!map || !beaver) {
    state.SkipWithError("no map or beaver");
    return;
  }
  const std::vector<std::string> kinds = {"Duck", "Moose", "Rabbit", "Otter", "Companion"};
  std::vector<std::shared_ptr<engine::Prefab>> prefabs;
  for (const std::string& kind : kinds)
    prefabs.push_back(engine::Resources::Load<engine::Prefab>("Prefabs/Animals/" + kind));
  const int wanted = static_cast<int>(state.range(0));
  const engine::Vector3 centre = beaver->transform()->position();
  for (int i = CountAnimals(*map); i < wanted; ++i) {
    // Rings around the beaver on its side of the river, within a few units of it.
    const float angle = static_cast<float>(i) * 2.4f;
    const float radius = 3.0f + static_cast<float>(i % 5) * 2.0f;
    const engine::Vector3 at =
        centre + engine::Vector3{std::cos(angle) * radius, 0.5f, -std::fabs(std::sin(angle)) * radius};
    engine::GameObject* copy =
        engine::Instantiate(*prefabs[static_cast<size_t>(i) % prefabs.size()]->Root(), map->transform());
    copy->transform()->SetPosition(at);
  }
  e.RunForGameSeconds(2.0f, 0.02f);
  state.counters["animals"] = CountAnimals(*map);
  const long before = g_allocations.load();
  for (auto _ : state) e.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  e.Quit();
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_FrameWithAnimals)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
