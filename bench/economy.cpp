// A frame of a map with many breakables while the beaver's breaking tool and carried stack do
// their per-frame queries, idle or hitting a tree, or while felled trees fall; counts allocations
// so that steady frames are seen to allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "src/core/VtBehaviour.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
#include "src/resources/Collapse.h"
#include "src/resources/Inventory.h"

namespace {

using namespace engine;

// A grid of trees two units apart, and the beaver either in a clearing or against a tree that
// never breaks (a hit every half second: a shake, the hit events).
void EconomyFrame(benchmark::State& state, bool hitting) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  Vantor::VtBehaviour::ResetRegistry();
  World& world = engine.world();
  const int side = static_cast<int>(state.range(0));
  world.Suspend();
  GameObject* forest = GameObject::Create("Forest");
  for (int i = 0; i < side * side; ++i) {
    GameObject* tree = GameObject::Create("Tree", forest->transform());
    tree->SetTag("Breakable");
    tree->transform()->SetPosition({2.0f * static_cast<float>(i % side), 0.5f, 2.0f * static_cast<float>(i / side)});
    tree->AddComponent<BoxCollider>();
    GameObject::Create("Model", tree->transform());
    tree->AddComponent<Vantor::Breakable>()->_health = 1e9f;
  }
  GameObject* beaver = GameObject::Create("Beaver");
  beaver->transform()->SetPosition(hitting ? Vector3{0.0f, 0.5f, -0.9f} : Vector3{-10.0f, 0.5f, -10.0f});
  beaver->AddComponent<Vantor::BreakBehaviour>();
  beaver->AddComponent<Vantor::Inventory>();
  world.Resume(world.ActiveScene());
  int hits = 0;
  beaver->GetComponent<Vantor::BreakBehaviour>()->OnBreak.Subscribe([&hits] { ++hits; });
  engine.StepFrames(60);  // past the first break interval, pools warmed
  hits = 0;
  const long before = g_allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  state.counters["breakables"] = static_cast<double>(side * side);
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Frames while that many trees topple (or vanish) at once, as after a quake; they grow back as each fall has
// played out and are felled again. The breaks themselves are timed apart: they copy the models.
void BM_EconomyCollapseFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  Vantor::VtBehaviour::ResetRegistry();
  World& world = engine.world();
  const int count = static_cast<int>(state.range(0));
  std::vector<Vantor::Breakable*> trees;
  world.Suspend();
  GameObject* forest = GameObject::Create("Forest");
  for (int i = 0; i < count; ++i) {
    GameObject* tree = GameObject::Create("Tree", forest->transform());
    tree->SetTag("Breakable");
    tree->transform()->SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
    tree->AddComponent<BoxCollider>();
    GameObject* model = GameObject::Create("Model", tree->transform());
    for (const char* part : {"Trunk", "Low", "High"})
      GameObject::Create(part, model->transform())->AddComponent<MeshRenderer>();
    auto* b = tree->AddComponent<Vantor::Breakable>();
    b->_health = 1.0f;
    b->_restoreDuration = Vantor::Collapse::FALL_SECONDS + 0.1f;  // whole again before the next round
    b->_collapse = static_cast<Vantor::CollapseStyle>(state.range(1));
    trees.push_back(b);
  }
  world.Resume(world.ActiveScene());
  engine.StepFrames(5);
  const int fallFrames = static_cast<int>(Vantor::Collapse::FALL_SECONDS / 0.02f);
  const int roundFrames = fallFrames + 35;  // and the regrowth's pop has played out too
  long midFallAllocations = 0;
  double breakSeconds = 0.0;
  int breaks = 0, frame = 0, midFallFrames = 0;
  for (auto _ : state) {
    const int inRound = frame++ % roundFrames;
    if (inRound == 0) {
      state.PauseTiming();
      const auto start = std::chrono::steady_clock::now();
      for (Vantor::Breakable* tree : trees) breaks += tree->Damage(1.0f) ? 1 : 0;
      breakSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.ResumeTiming();
    }
    // Frames well inside the fall: nothing starts or ends there.
    const bool midFall = inRound > 1 && inRound < fallFrames - 1;
    const long allocations = g_allocations.load();
    engine.Frame(0.02f);
    if (midFall) {
      midFallAllocations += g_allocations.load() - allocations;
      ++midFallFrames;
    }
  }
  state.counters["allocs/falling frame"] =
      midFallFrames ? static_cast<double>(midFallAllocations) / midFallFrames : 0.0;
  state.counters["falling"] = static_cast<double>(count);
  state.counters["us/break"] = breaks ? 1e6 * breakSeconds / breaks : 0.0;
}

void BM_EconomyIdleFrame(benchmark::State& state) { EconomyFrame(state, false); }
void BM_EconomyHittingFrame(benchmark::State& state) { EconomyFrame(state, true); }
BENCHMARK(BM_EconomyIdleFrame)->Arg(10)->Arg(30);
BENCHMARK(BM_EconomyHittingFrame)->Arg(10)->Arg(30);
// Second argument: 0 the trees vanish (for comparison), 1 they fall.
BENCHMARK(BM_EconomyCollapseFrame)->Args({1, 0})->Args({1, 1})->Args({10, 0})->Args({10, 1});

}  // namespace
