// Cost of one frame of sound: advancing and placing many playing 3D sources, without a device
// and with a real OpenAL mix (loopback, the mix itself included). Also counts allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

// Moves looping sources on every iteration and times the frame. With Loopback the mix is also
// rendered inside the timed loop, since no device asks for it.
void SoundFrame(benchmark::State& state, AudioSystem::Output output) {
  const int sources = static_cast<int>(state.range(0));
  Engine engine;
  auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(output));
  GameObject::Create("camera")->AddComponent<AudioListener>();
  // One second of mono sound at 22050 Hz; a step of 0.125 radians per sample makes a tone of about
  // 439 Hz.
  std::vector<int16_t> tone(22050);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(8000.0 * std::sin(0.125 * static_cast<double>(i)));
  // The samples are moved into one clip that all the sources share.
  auto clip = std::make_shared<AudioClip>("tone", std::move(tone), 22050, 1);
  std::vector<Transform*> moving;
  for (int i = 0; i < sources; ++i) {
    auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(true);
    s->SetSpatialBlend(1.0f);
    s->SetMaxDistance(40.0f);
    s->Play();
    moving.push_back(s->transform());
  }
  // Two samples for each of the 441 frames rendered, allocated here so the buffer does not count
  // against the frames.
  std::vector<int16_t> mix(441 * 2);
  engine.StepFrames(2);
  float t = 0.0f;
  const long before = g_allocations.load();
  for (auto _ : state) {
    t += 0.02f;
    for (size_t i = 0; i < moving.size(); ++i) {
      // The index shifts only the x phase, so the sources spread along x but share z. Their
      // distance from the origin stays between 0 and about 42, just past the maximum distance of
      // 40.
      moving[i]->SetPosition({30.0f * std::sin(t + static_cast<float>(i)), 0.0f, 30.0f * std::cos(t)});
    }
    engine.Frame(0.02f);
    if (output == AudioSystem::Output::Loopback) audio->RenderMix(mix.data(), 441);
  }
  state.counters["allocs/frame"] = AllocationsPerIteration(before, state);
}

void BM_SoundFrameNoDevice(benchmark::State& state) { SoundFrame(state, AudioSystem::Output::None); }
void BM_SoundFrameOpenAlMix(benchmark::State& state) { SoundFrame(state, AudioSystem::Output::Loopback); }

}  // namespace

BENCHMARK(BM_SoundFrameNoDevice)->Arg(16)->Arg(64);
BENCHMARK(BM_SoundFrameOpenAlMix)->Arg(16)->Arg(64);
