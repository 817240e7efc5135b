/*
 * Gives audio tests an engine that mixes into memory, with helpers that make sources and sine
 * clips. Step runs one engine frame, then pulls the same length of sound and appends it to mix, so
 * a position in mix corresponds to elapsed time. The members rely on their declaration order: the
 * engine comes first, then the audio system and the listener.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace audiotest {

// One channel with a peak of 12000, inside the 16-bit limit of 32767. One second at the default
// rate makes 22050 samples.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds, float hz = 440.0f,
                                               int rate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(
        12000.0f * std::sin(2.0f * engine::Mathf::PI * hz * static_cast<float>(i) / static_cast<float>(rate)));
  }
  return std::make_shared<engine::AudioClip>(name, std::move(samples), rate, 1);
}

// An engine with a real OpenAL mix (loopback device) pulled in step with the frames, so the
// device's own voices advance exactly as the sources do.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 0.02f;

  engine::Engine engine;
  engine::AudioSystem* audio =
      engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Loopback));
  engine::AudioListener* listener = engine::GameObject::Create("camera")->AddComponent<engine::AudioListener>();
  // Everything mixed so far, stereo interleaved.
  std::vector<int16_t> mix;

  engine::AudioSource* MakeSource(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  }

  void Step(int frames) {
    const int perFrame = static_cast<int>(FRAME * static_cast<float>(engine::AudioSystem::MixRate()));
    for (int i = 0; i < frames; ++i) {
      engine.Frame(FRAME);
      // Kept as an index because resize may move the buffer; two values are added per frame for
      // stereo.
      const size_t at = mix.size();
      mix.resize(at + static_cast<size_t>(perFrame) * 2);
      ASSERT_TRUE(audio->RenderMix(mix.data() + at, perFrame));
    }
  }
};

}  // namespace audiotest
