// Cost of one frame of animation for a crowd of walking creatures with every part present.
// Also counts allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelPose.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation; GCC cannot see that these replacements pair with each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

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
    for (int p = 1; p < MODEL_PART_COUNT; ++p) {
      GameObject::Create(std::string(ModelPartName(static_cast<ModelPart>(p))), body);
    }
    model->AddComponent<Listener>();
    auto* animator = model->AddComponent<Animator>();
    animator->SetBool("Walk", true);
  }
  engine.StepFrames(2);
  const long before = g_allocations.load();
  for (auto _ : state) engine.Frame(0.02f);
  state.counters["allocs/frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(50);
