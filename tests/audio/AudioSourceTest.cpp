/*
 * Checks how a source's volume, position and playing state develop frame by frame. Most tests use
 * the loopback fixture, changing a source, stepping the engine and then comparing the source's own
 * state with the device's voices. A Step after a change lets the frame recompute the heard volume
 * and the device position. The rolloff formulas are tested alone, and the last test repeats basic
 * playback without a device.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Quaternion.h"

using namespace engine;
using audiotest::AudioFixture;
using audiotest::Tone;

namespace {

struct RolloffCase {
  AudioRolloffMode mode;
  float distance;
  float expected;
};

}  // namespace

TEST(AudioRolloffTest, EachModeFadesAsItSaysAndIsSilentBeyondMaximum) {
  // With a minimum of 2 and a maximum of 40, logarithmic gives minimum / distance: 2 / 8 = 0.25
  // and 2 / 40 = 0.05, then drops to 0 past 40. Linear gives (40 - 21) / (40 - 2) = 0.5. Both stay
  // at 1 up to the minimum.
  const RolloffCase cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},  {AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
      {AudioRolloffMode::Logarithmic, 8.0f, 0.25f}, {AudioRolloffMode::Logarithmic, 40.0f, 0.05f},
      {AudioRolloffMode::Logarithmic, 40.1f, 0.0f}, {AudioRolloffMode::Linear, 2.0f, 1.0f},
      {AudioRolloffMode::Linear, 21.0f, 0.5f},      {AudioRolloffMode::Linear, 40.0f, 0.0f},
      {AudioRolloffMode::Linear, 100.0f, 0.0f},
  };
  for (const auto& c : cases) {
    AudioRolloff r;
    r.mode = c.mode;
    r.minDistance = 2.0f;
    r.maxDistance = 40.0f;
    EXPECT_NEAR(r.Attenuation(c.distance), c.expected, 1e-4f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST_F(AudioFixture, VolumeFallsWithDistanceAsTheCustomCurveSays) {
  AudioSource* source = MakeSource("river");
  source->SetClip(Tone("hum", 1.0f));
  source->SetLoop(true);
  source->SetVolume(0.8f);
  source->SetSpatialBlend(1.0f);
  source->SetMaxDistance(40.0f);
  // Given out of order on purpose: the source sorts its keys.
  source->SetCustomRolloffCurve({{0.5f, 0.2f}, {0.0f, 1.0f}, {0.25f, 1.0f}, {1.0f, 0.0f}});
  ASSERT_EQ(source->rolloff().mode, AudioRolloffMode::Custom);
  source->Play();

  // Curve keys are fractions of the maximum distance. At 15 the fraction is 15 / 40 = 0.375,
  // halfway between the keys 0.25 and 0.5, so the result lies halfway between 1.0 and 0.2, at 0.6.
  const struct {
    float distance;
    float attenuation;
  } cases[] = {{5, 1.0f}, {10, 1.0f}, {15, 0.6f}, {20, 0.2f}, {30, 0.1f}, {40, 0.0f}, {41, 0.0f}};
  for (const auto& c : cases) {
    source->transform()->SetPosition({0.0f, 0.0f, c.distance});
    Step(1);
    EXPECT_NEAR(source->heardVolume(), 0.8f * c.attenuation, 1e-4f) << "at " << c.distance;
  }

  // Half 3D: half of the fade; plain stereo: none.
  source->transform()->SetPosition({0.0f, 0.0f, 20.0f});
  // At 20 the curve gives 0.2; blending half of that with half of full volume gives 0.5 + 0.1 =
  // 0.6.
  source->SetSpatialBlend(0.5f);
  Step(1);
  EXPECT_NEAR(source->heardVolume(), 0.8f * 0.6f, 1e-4f);
  source->SetSpatialBlend(0.0f);
  Step(1);
  EXPECT_NEAR(source->heardVolume(), 0.8f, 1e-4f);
}

TEST_F(AudioFixture, SourceWithASpatialParentFollowsIt) {
  GameObject* pad = GameObject::Create("pad");
  AudioSource* source = MakeSource("splash", pad->transform());
  source->SetClip(Tone("splash", 2.0f));
  source->SetSpatialBlend(1.0f);
  source->SetRolloffMode(AudioRolloffMode::Linear);
  // With no minimum, the linear fade is 1 - distance / 40, hence 0.5 at 20.
  source->SetMinDistance(0.0f);
  source->SetMaxDistance(40.0f);
  source->Play();
  Step(1);
  EXPECT_NEAR(source->heardVolume(), 1.0f, 1e-4f);

  // Only the parent moves; the source has to pick up its world position through it.
  pad->transform()->SetPosition({20.0f, 0.0f, 0.0f});
  Step(1);
  EXPECT_NEAR(source->heardVolume(), 0.5f, 1e-4f);
  // OpenAL hears it to the listener's right...
  Vector3 heardAt = audio->DeviceVoicePosition(*source);
  EXPECT_NEAR(heardAt.x, 20.0f, 1e-3f);
  EXPECT_NEAR(heardAt.z, 0.0f, 1e-3f);

  // ...and straight ahead once the listener turns towards it (OpenAL's ahead is -z).
  listener->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Step(1);
  heardAt = audio->DeviceVoicePosition(*source);
  EXPECT_NEAR(heardAt.x, 0.0f, 1e-3f);
  EXPECT_NEAR(heardAt.z, -20.0f, 1e-3f);

  pad->transform()->SetPosition({50.0f, 0.0f, 0.0f});
  Step(1);
  EXPECT_EQ(source->heardVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "out of range is silent, not stopped";
}

TEST_F(AudioFixture, LoopingSourceKeepsPlayingUntilStoppedAndAOneShotClipEnds) {
  AudioSource* looping = MakeSource("river");
  looping->SetClip(Tone("loop", 0.1f));
  looping->SetLoop(true);
  looping->Play();
  AudioSource* once = MakeSource("pop");
  once->SetClip(Tone("once", 0.1f));
  once->Play();

  Step(100);  // two seconds: twenty lengths of the clip
  EXPECT_TRUE(looping->isPlaying());
  // The time wraps at the clip's length instead of growing to two seconds.
  EXPECT_LT(looping->time(), 0.1f);
  EXPECT_EQ(audio->DeviceVoicesPlaying(*looping), 1);
  EXPECT_FALSE(once->isPlaying());
  // A clip that ends by itself rewinds to zero, as Stop does.
  EXPECT_EQ(once->time(), 0.0f);
  EXPECT_EQ(audio->DeviceVoicesPlaying(*once), 0);

  looping->Stop();
  Step(1);
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_EQ(looping->time(), 0.0f);
  EXPECT_EQ(audio->DeviceVoicesPlaying(*looping), 0);
}

TEST_F(AudioFixture, PauseAndResumeKeepThePosition) {
  AudioSource* music = MakeSource("music");
  music->SetClip(Tone("track", 2.0f));
  music->Play();
  Step(15);
  const float at = music->time();
  EXPECT_NEAR(at, 0.3f, 1e-3f);

  music->Pause();
  Step(25);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  EXPECT_FLOAT_EQ(music->time(), at);
  // A paused source has no playing voice on the device, but it keeps its time.
  EXPECT_EQ(audio->DeviceVoicesPlaying(*music), 0);

  music->UnPause();
  Step(10);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), at + 0.2f, 1e-3f);
  EXPECT_EQ(audio->DeviceVoicesPlaying(*music), 1);

  // The application going to the background holds every sound where it is.
  engine.SetPaused(true);
  const float held = music->time();
  Step(10);
  EXPECT_FLOAT_EQ(music->time(), held);
  engine.SetPaused(false);
  Step(5);
  EXPECT_NEAR(music->time(), held + 0.1f, 1e-3f);
}

TEST_F(AudioFixture, OneShotsOverlapAndPlayRestarts) {
  AudioSource* source = MakeSource("effects");
  source->SetClip(Tone("main", 1.0f));
  source->Play();
  Step(10);
  source->PlayOneShot(Tone("pop", 0.5f, 660.0f), 0.5f);
  source->PlayOneShot(Tone("pop", 0.5f, 880.0f), 0.5f);
  Step(1);
  // The main clip and two one-shots each have a voice.
  EXPECT_EQ(audio->DeviceVoicesPlaying(*source), 3);
  EXPECT_NEAR(source->time(), 0.22f, 1e-3f) << "one-shots leave the main clip alone";

  source->Play();
  // Play rewinds at once, before another frame runs.
  EXPECT_EQ(source->time(), 0.0f);
  // 30 frames are 0.6 s, longer than the 0.5 s one-shots but short of the 1 s clip. The next 30
  // bring the clip to 1.2 s, past its end.
  Step(30);  // the one-shots run out, the restarted clip goes on
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio->DeviceVoicesPlaying(*source), 1);

  // Once the clip is over, a lone one-shot still counts as playing.
  Step(30);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(Tone("pop", 0.1f), 1.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSourceTest, SourcesWithoutADeviceKeepTheSameState) {
  constexpr float FRAME = 0.02f;
  Engine silent;
  silent.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
  AudioSource* source = GameObject::Create("quiet")->AddComponent<AudioSource>();
  source->SetClip(Tone("a", 0.5f));
  source->Play();
  silent.StepFrames(10, FRAME);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  silent.StepFrames(20, FRAME);
  // 30 frames in all make 0.6 s, beyond the 0.5 s clip, so the end is reached by counting frames
  // alone.
  EXPECT_FALSE(source->isPlaying());
}
