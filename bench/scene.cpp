/*
 * Times the scene graph without adding physics or rendering: a frame over many components, and the
 * creation and destruction of objects. The frame benchmark is a template, run with a component
 * that overrides Update and with one that does not, so the gap between the two results shows what
 * calling an empty Update costs. Objects are created only after the benchmark's own Engine exists.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class EmptyUpdate : public Component {
 protected:
  void Update() override {}
};

class NoUpdate : public Component {};

class Small : public Component {
 public:
  int value = 0;
};

// One frame with 10 000 components that have an empty frame update (or none).
template <class T>
void FrameOf10000Components(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 100; ++i) {
    GameObject* parent = GameObject::Create("parent");
    for (int j = 0; j < 100; ++j) GameObject::Create("child", parent->transform())->AddComponent<T>();
  }
  engine.StepFrames(2);
  for (auto _ : state) engine.Frame(0.02f);
  // Rate and invert together give elapsed time divided by components: a 1 ms frame over 10 000 of
  // them prints as 100n, that is 100 ns.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(FrameOf10000Components, EmptyUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(FrameOf10000Components, NoUpdate)->Unit(benchmark::kMicrosecond);

// Creating and destroying 1 000 objects with 3 components each, per iteration.
void CreateAndDestroy1000Objects(benchmark::State& state) {
  Engine engine;
  std::vector<GameObject*> objects(1000);
  for (auto _ : state) {
    for (auto& go : objects) {
      go = GameObject::Create("pickup");
      go->AddComponent<Small>();
      go->AddComponent<EmptyUpdate>();
      go->AddComponent<NoUpdate>();
    }
    for (GameObject* go : objects) Destroy(go);
    // The frame after the Destroy calls is timed too, as part of each object's cost.
    engine.Frame(0.02f);
  }
  state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CreateAndDestroy1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
