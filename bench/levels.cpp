/*
 * Measures starting the whole game up to its first frame, and then a single frame of play. Both
 * benchmarks build the game through the same helper, which returns null when the manager or the
 * start scene fails, and they skip in that case. Saved data lives outside the engine object, so
 * each start clears it and takes a new data directory before the systems are added.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/GameSaver.h"
#include "src/core/VtBootstrapper.h"
#include "src/levels/LevelLoader.h"

namespace {

std::string FreshDataDir() {
  // The process id keeps simultaneous runs apart and the counter separates starts within one run,
  // so no two engines share a directory.
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("damworks-bench-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The game as a headless run makes it, on a fresh data directory: every system, the root
// manager, the start scene with the chain of maps, and its first frame.
std::unique_ptr<engine::Engine> StartGame() {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  Vantor::GameSaver::data = {};
  auto e = std::make_unique<engine::Engine>();
  e->AddSystem(std::make_unique<engine::Resources>());
  e->AddSystem(std::make_unique<engine::KeyValueStoreSystem>(FreshDataDir()));
  e->AddSystem(std::make_unique<engine::InputSystem>());
  e->AddSystem(std::make_unique<engine::GestureSystem>());
  e->AddSystem(std::make_unique<engine::UiSystem>());
  e->AddSystem(std::make_unique<engine::TweenSystem>());
  e->AddSystem(std::make_unique<engine::PhysicsWorld>());
  e->AddSystem(std::make_unique<engine::NavMesh>());
  e->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
  e->AddSystem(std::make_unique<engine::RenderSystem>());
  Vantor::RegisterGameComponents();
  // The manager runs before the scene loads, and the || stops at the first failure, so the scene
  // is not attempted without it.
  if (!Vantor::Quillon::VtBootstrapper::ExecuteVtManager() || !engine::SceneReader::LoadScene("Scenes/Start"))
    return nullptr;
  e->Frame(0.02f);
  return e;
}

void StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto e = StartGame();
    if (!e) {
      state.SkipWithError("the start scene does not load");
      return;
    }
    // Shutdown stays out of the measured time, and the engine is destroyed here before the next
    // iteration creates another.
    state.PauseTiming();
    e->Quit();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One 0.02 s frame (one physics step) with the window of maps loaded and the beaver running.
void GameFrameWithMapWindow(benchmark::State& state) {
  auto e = StartGame();
  if (!e) {
    state.SkipWithError("the start scene does not load");
    return;
  }
  const engine::Vector2 thumb{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
  // The press gets a frame of its own, so it is handled before the drag begins.
  engine::Input::InjectTouch(7, engine::TouchPhase::Began, thumb);
  e->Frame(0.02f);
  // The same finger, id 7, slides from 30% to 38% of the screen height and is not lifted, so the
  // drag holds through the timed frames.
  engine::Input::InjectTouch(7, engine::TouchPhase::Moved,
                             thumb + engine::Vector2{0.0f, engine::Screen::Height() * 0.08f});
  e->RunForGameSeconds(1.0f, 0.02f);
  for (auto _ : state) e->Frame(0.02f);
  Vantor::LevelLoader* loader = Vantor::LevelLoader::Current();
  state.counters["maps"] = loader ? static_cast<double>(loader->levels().size()) : 0.0;
  e->Quit();
}
BENCHMARK(GameFrameWithMapWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
