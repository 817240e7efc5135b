#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "bench/AllocationCount.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/GameSaver.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/levels/MenumapScript.h"

// Frames of the shipped game with the world map open, in each variant, against the same frames
// with it closed: the markers are placed every frame while the map is shown.
namespace {

void WorldMapFrame(benchmark::State& state) {
  const bool cameraMap = state.range(0) != 0;
  const bool open = state.range(1) != 0;
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  Vantor::GameSaver::data = {};
  damworks::AppOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDir =
      (std::filesystem::temp_directory_path() / ("damworks-bench-worldmap-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  {
    // The A/B sample is stored with the saved game: a first boot writes it for the second.
    damworks::GameRun first(options);
    if (!first.Boot()) {
      state.SkipWithError("the game does not boot");
      return;
    }
    auto* kit = Vantor::Quillon::VtManager::instance();
    kit->dataManager->SetPlayerSample(std::to_string(kit->vtConfig.ABVersion) + "-" +
                                      (cameraMap ? "minimap-all-levels" : "control"));
    first.engine().Quit();
  }
  damworks::GameRun run(options);
  if (!run.Boot()) {
    state.SkipWithError("the game does not boot");
    return;
  }
  engine::Engine& e = run.engine();
  e.RunForGameSeconds(2.0f, 0.02f);
  auto* game = e.world().FindFirst<Vantor::Game>();
  Vantor::MenumapScript* map = game->ABminimapEntire() ? game->menumapScriptAB.Get() : game->menumapScript.Get();
  if (map->IsCameraMap() != cameraMap) {
    state.SkipWithError("the sample did not pick the variant");
    return;
  }
  map->gameObject()->SetActive(open);
  e.RunForGameSeconds(0.5f, 0.02f);
  const long before = g_allocations.load();
  for (auto _ : state) e.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  e.Quit();
  std::filesystem::remove_all(options.dataDir);
}

// Args: camera map (0 fixed, 1 camera), open (0 closed, 1 open).
BENCHMARK(WorldMapFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
