// A frame of the test island while the beaver runs on the grass or swims in the river, headless,
// with the joystick held and circling; counts allocations so that steady frames are seen to
// allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/AllocationCount.h"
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
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/VtBootstrapper.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace {

using namespace engine;

constexpr int FINGER = 5;

// state.range(0): 0 on the grass, 1 in the river.
void BM_IslandFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  const auto data = std::filesystem::temp_directory_path() / "damworks-bench-player";
  std::filesystem::remove_all(data);
  Engine engine;
  engine.AddSystem(std::make_unique<Resources>());
  engine.AddSystem(std::make_unique<KeyValueStoreSystem>(data.string()));
  engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<GestureSystem>());
  engine.AddSystem(std::make_unique<UiSystem>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(std::make_unique<NavMesh>());
  engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
  engine.AddSystem(std::make_unique<RenderSystem>());  // no window: drawing components as data
  Vantor::RegisterGameComponents();
  if (!Vantor::Quillon::VtBootstrapper::ExecuteVtManager() || !SceneReader::LoadScene("Scenes/PlayerIsland")) {
    state.SkipWithError("the test island cannot be loaded");
    return;
  }
  engine.StepFrames(10);
  Vantor::Character* character = World::Current().FindFirst<Vantor::Player>()->Character();
  if (state.range(0) == 1) character->transform()->SetPosition({0.0f, 0.5f, 11.0f});
  const Vector2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.3f};
  const float reach = Screen::Height() * 0.06f;
  Input::InjectTouch(FINGER, TouchPhase::Began, centre);
  engine.StepFrames(30);
  float angle = 0.0f;
  // A small circle keeps the beaver turning and inside its stretch of ground or water.
  auto steer = [&] {
    angle += 0.15f;
    Input::InjectTouch(FINGER, TouchPhase::Moved, centre + Vector2{std::cos(angle), std::sin(angle)} * reach);
    engine.Frame(0.02f);
  };
  for (int i = 0; i < 100; ++i) steer();
  const long before = g_allocations.load();
  for (auto _ : state) steer();
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  state.counters["swimming"] = character->GetComponent<Vantor::SwimBehaviour>()->IsSwimming() ? 1.0 : 0.0;
  Input::ReleaseAll();
  engine.Quit();
}
BENCHMARK(BM_IslandFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
