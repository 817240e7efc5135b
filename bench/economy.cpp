// A frame of a map with many breakables while the beaver's breaking tool and carried stack do
// their per-frame queries, idle or hitting a tree; counts allocations so that steady frames are
// seen to allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "src/core/VtBehaviour.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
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
  state.counters["allocs/frame"] =
      AllocationsPerIteration(before, state);
  state.counters["breakables"] = static_cast<double>(side * side);
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_EconomyIdleFrame(benchmark::State& state) { EconomyFrame(state, false); }
void BM_EconomyHittingFrame(benchmark::State& state) { EconomyFrame(state, true); }
BENCHMARK(BM_EconomyIdleFrame)->Arg(10)->Arg(30);
BENCHMARK(BM_EconomyHittingFrame)->Arg(10)->Arg(30);

}  // namespace
