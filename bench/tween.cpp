// Cost of advancing running tweens each frame, and of starting and finishing one; counts
// allocations so that running tweens are seen to allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCount.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Every object pulses (endless yoyo scale), spins (incremental rotation) and shakes now and then.
void BM_RunningTweensFrame(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<TweenSystem>());
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = *GameObject::Create("pulse")->transform();
    Tweens::Scale(t, 1.2f, 0.75f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Tweens::Rotate(t, {0.0f, 180.0f, 0.0f}, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Sequence::Create().Append(Tweens::ShakePosition(t, 0.3f, 0.2f, 10, 45.0f)).AppendInterval(0.5f).SetLoops(-1);
  }
  engine.StepFrames(2);
  const long before = g_allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
  state.counters["tweens"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_RunningTweensFrame)->Arg(100)->Arg(1000);

// A pop as game code starts it: scale up, then settle in the completion callback.
void BM_StartAndFinishTween(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<TweenSystem>());
  Transform& t = *GameObject::Create("pop")->transform();
  const long before = g_allocations.load();
  for (auto _ : state) {
    Tweens::Scale(t, 1.2f, 0.02f).OnComplete([&t] { Tweens::Scale(t, 1.0f, 0.02f); });
    engine.Frame(0.02f);
    engine.Frame(0.02f);
  }
  state.counters["allocs/pop"] = AllocationsPerIteration(before, state);
}
BENCHMARK(BM_StartAndFinishTween);

}  // namespace
