#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using audiotest::AudioFixture;

namespace {

const std::filesystem::path EFFECTS = std::filesystem::path(DAMWORKS_SOURCE_DIR) / "assets/Sounds/Effects";

struct Energy {
  double left = 0.0;
  double right = 0.0;
};

// Mean square of each channel over [from, to) seconds of an interleaved stereo mix.
Energy EnergyOf(const std::vector<int16_t>& mix, float from, float to) {
  const size_t rate = static_cast<size_t>(AudioSystem::MixRate());
  const size_t a = static_cast<size_t>(from * static_cast<float>(rate)) * 2;
  const size_t b = std::min(mix.size(), static_cast<size_t>(to * static_cast<float>(rate)) * 2);
  Energy e;
  for (size_t i = a; i + 1 < b; i += 2) {
    e.left += static_cast<double>(mix[i]) * mix[i];
    e.right += static_cast<double>(mix[i + 1]) * mix[i + 1];
  }
  const double frames = static_cast<double>((b - a) / 2);
  e.left /= frames;
  e.right /= frames;
  return e;
}

// Kept beside the build for listening or `sox audio-mix.wav -n stat`.
void SaveWav(const std::filesystem::path& path, const std::vector<int16_t>& stereo) {
  std::ofstream f(path, std::ios::binary);
  auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(AudioSystem::MixRate());
  f.write("RIFF", 4);
  put32(36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(2);
  put32(rate);
  put32(rate * 4);
  put16(4);
  put16(16);
  f.write("data", 4);
  put32(bytes);
  f.write(reinterpret_cast<const char*>(stereo.data()), bytes);
}

}  // namespace

TEST_F(AudioFixture, RealMixOfGameEffectsIsAudibleAndPlacedThenFallsSilent) {
  auto splash = AudioClip::LoadFile(EFFECTS / "Splash.wav");
  auto pop = AudioClip::LoadFile(EFFECTS / "Pop4.wav");
  auto axe = AudioClip::LoadFile(EFFECTS / "Axe1.wav");
  ASSERT_TRUE(splash && pop && axe);

  AudioSource* effects = MakeSource("effects");
  // To the listener's right, fully 3D and well within hearing.
  AudioSource* tree = MakeSource("tree");
  tree->transform()->SetPosition({6.0f, 0.0f, 0.0f});
  tree->SetSpatialBlend(1.0f);
  tree->SetMaxDistance(40.0f);

  Step(10);  // 0.2 s of nothing
  effects->PlayOneShot(splash, 0.5f);
  effects->PlayOneShot(pop, 1.0f);
  Step(40);  // the splash runs to 1.0 s
  tree->PlayOneShot(axe, 1.0f);
  Step(10);  // the axe: 1.0 s – 1.2 s, under the splash's tail
  Step(40);  // until 2.0 s: all over
  SaveWav(std::filesystem::path(DAMWORKS_BINARY_DIR) / "audio-mix.wav", mix);

  // OpenAL dithers to 16 bits, so silence is a least significant bit of noise.
  constexpr double SILENT = 4.0;
  const Energy before = EnergyOf(mix, 0.0f, 0.2f);
  EXPECT_LT(before.left + before.right, SILENT);
  const Energy effectsPart = EnergyOf(mix, 0.2f, 0.5f);
  EXPECT_GT(effectsPart.left, 1e5) << "about 1 % of full scale";
  EXPECT_NEAR(effectsPart.left / effectsPart.right, 1.0, 0.05) << "plain stereo effects sit in the middle";
  const Energy axePart = EnergyOf(mix, 1.0f, 1.1f);
  EXPECT_GT(axePart.right, 2.0 * axePart.left) << "the axe on the right is heard on the right";
  const Energy after = EnergyOf(mix, 1.5f, 2.0f);
  EXPECT_LT(after.left + after.right, SILENT);

  // The device holds the samples; the clips gave theirs up and read them again when asked.
  EXPECT_EQ(splash->heldSamples(), 0u);
  EXPECT_EQ(splash->samples().size(), static_cast<size_t>(splash->frames() * splash->channels()));
  EXPECT_EQ(splash->samples(), AudioClip::LoadFile(EFFECTS / "Splash.wav")->samples());
}

TEST(AudioDeviceTest, NoDeviceAtStartUpMeansSilenceAndOneLogLine) {
  // A fresh process, so that OpenAL reads the impossible driver list when it first starts.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  EXPECT_EXIT(
      {
        int warnings = 0;
        Log::AddSink([&](LogLevel level, std::string_view category, std::string_view) {
          if (level == LogLevel::Warning && category == "audio") ++warnings;
        });
        Engine engine;
        auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Device));
        AudioSource* source = GameObject::Create("s")->AddComponent<AudioSource>();
        source->SetClip(audiotest::Tone("t", 1.0f));
        source->Play();
        engine.StepFrames(5, 0.02f);
        std::fprintf(stderr, "device=%d warnings=%d playing=%d time=%.2f\n", audio->hasDevice(), warnings,
                     source->isPlaying(), static_cast<double>(source->time()));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "device=0 warnings=1 playing=1 time=0.10");
}
