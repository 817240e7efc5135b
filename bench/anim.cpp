// Cost of one frame of animation for a crowd of walking creatures with every part present.
// Also counts allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelPose.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

// Receives animation events on each model, so that handling them can be part of the measured
// frame.
class Listener : public Component {
 public:
  int steps = 0;
  void OnAnimationEvent(std::string_view) override { ++steps; }
};

void BM_AnimatorFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* model = GameObject::Create("Model");
    Transform* body = GameObject::Create("Body", model->transform())->transform();
    // Body was made above as the parent, so the loop starts at part 1 and hangs the remaining
    // parts beneath it, under the names ModelPartName gives.
    for (int p = 1; p < MODEL_PART_COUNT; ++p) {
      GameObject::Create(std::string(ModelPartName(static_cast<ModelPart>(p))), body);
    }
    model->AddComponent<Listener>();
    auto* animator = model->AddComponent<Animator>();
    animator->SetBool("Walk", true);
  }
  // Two untimed frames come first, so allocations made while starting up stay out of the baseline
  // read next.
  engine.StepFrames(2);
  const long before = g_allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
}

}  // namespace

BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(50);
