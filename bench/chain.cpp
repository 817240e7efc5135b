#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "bench/AllocationCount.h"
#include "bench/SavedGame.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "src/core/GameSaver.h"

// Frames of the shipped game resumed from a save record at a given map of the chain, idle or with
// the bot playing: the cost of a frame must not grow with how far a player has come.
namespace {

void ChainFrame(benchmark::State& state, bool autoplay) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  Vantor::GameSaver::data = {};
  damworks::AppOptions options;
  options.headless = true;
  options.autoplay = autoplay;
  options.seed = 7;
  options.dataDir = damworks_bench::DataDirAtMap("chain", static_cast<int>(state.range(0)));
  damworks::GameRun run(options);
  if (!run.Boot()) {
    state.SkipWithError("the game does not boot");
    return;
  }
  engine::Engine& e = run.engine();
  // Settle: maps loaded, the beaver landed, the bot under way.
  e.RunForGameSeconds(3.0f, 0.02f);
  const long before = g_allocations.load();
  for (auto _ : state) e.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  state.counters["x real time"] =
      benchmark::Counter(0.02 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  e.Quit();
  std::filesystem::remove_all(options.dataDir);
}

void IdleFrameAtMap(benchmark::State& state) { ChainFrame(state, false); }
void AutoplayFrameAtMap(benchmark::State& state) { ChainFrame(state, true); }
BENCHMARK(IdleFrameAtMap)->Arg(0)->Arg(6)->Arg(13)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(AutoplayFrameAtMap)->Arg(0)->Arg(6)->Arg(13)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
