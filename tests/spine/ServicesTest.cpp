/*
 * Checks the sound, vibration and advert managers through their return values, the log and the
 * recorded haptics, without real output. Sounds and vibrations share one rule: a request is
 * dropped when the same one, by key, came less than a given delta ago, so tests step frames of
 * 0.02 s to move past it. The switches for both live in the kit's data store, and the managers
 * must obey them on the next request.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "tests/spine/KitFixture.h"

using namespace Vantor::Quillon;
using damworks_test::KitTest;

TEST_F(KitTest, AnEffectPlaysAtMostOncePerDeltaAndPerKey) {
  engine->Frame(0.02f);
  engine::AudioSource* first = sound->PlayEffect("SelectShop", 0.5f, "", 0.03f);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(sound->PlayEffect("SelectShop", 0.5f, "", 0.03f), nullptr);  // same frame
  engine->StepFrames(2, 0.02f);
  EXPECT_EQ(sound->PlayEffect("SelectShop", 0.5f, "", 0.03f), first);  // 0.04 s later: the same source

  // The same sound under two keys in one frame: the guard treats them as separate requests, so
  // both play, each on its own source.
  engine::AudioSource* a = sound->PlayEffect("Pop3", 1.0f, "a", 0.03f);
  engine::AudioSource* b = sound->PlayEffect("Pop3", 1.0f, "b", 0.03f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  // One source for SelectShop and two for Pop3; the repeated SelectShop reused its source instead
  // of adding a fourth.
  EXPECT_EQ(sound->PooledCount(), 3);

  // A request exactly delta after the last one plays, however long the game has run.
  for (int frame = 0; frame < 400; ++frame) {
    engine->StepFrames(1, 0.02f);
    ASSERT_NE(sound->PlayEffect("Pop4", 1.0f, "", 0.02f), nullptr) << "frame " << frame;
  }
}

TEST_F(KitTest, EffectsOffOrMissingPlayNothing) {
  engine->Frame(0.02f);
  std::vector<std::string> errors;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  EXPECT_EQ(sound->PlayEffect("NoSuchSound", 1.0f, "", 0.03f), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"[SOUNDMANAGER] EFFECT NOT FOUND NoSuchSound"}));
  // Splash has not been played, so there is no looping source to pause and the call logs an error.
  sound->PauseEffect("Splash");
  EXPECT_EQ(errors.back(), "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Splash");
  engine::Log::RemoveSink(sink);

  kitStore->SetSoundEffect(false);
  EXPECT_EQ(sound->PlayEffect("Splash", 1.0f, "", 0.03f), nullptr);
  // Neither the unknown name nor the switched-off effect may leave a source in the pool.
  EXPECT_EQ(sound->PooledCount(), 0);
}

TEST_F(KitTest, LoopingEffectPausesAndPlacedEffectFollowsItsParent) {
  engine->Frame(0.02f);
  engine::AudioSource* river = sound->PlayEffect("River", 1.0f, 1.0f, true, "", 0.03f);
  ASSERT_NE(river, nullptr);
  EXPECT_TRUE(river->loop());
  sound->PauseEffect("River");
  EXPECT_TRUE(river->isPaused());
  sound->UnPauseEffect("River");
  EXPECT_TRUE(river->isPlaying());

  engine::GameObject* beaver = engine::GameObject::Create("beaver");
  beaver->transform()->SetPosition({5, 0, 5});
  // Passing a transform makes the source a child of it, fully spatial, with 12 as the distance
  // where its rolloff ends.
  engine::AudioSource* placed = sound->PlayEffect("Splash", 1.0f, 1.0f, beaver->transform(), 12.0f, false, "", 0.03f);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform()->parent(), beaver->transform());
  EXPECT_EQ(placed->spatialBlend(), 1.0f);
  EXPECT_EQ(placed->rolloff().maxDistance, 12.0f);
}

TEST_F(KitTest, VibrationPresetsThresholdsAndRepeatGuard) {
  engine->Frame(0.02f);
  engine::Haptics::ClearPlayed();
  using P = VibrationManager::Preset;
  // The values sit on the edges: 0.66 is still medium while 0.67 is heavy, and 0.33 is still
  // light.
  const std::pair<float, P> cases[] = {{0.66f, P::MediumImpact}, {0.67f, P::HeavyImpact}, {0.33f, P::LightImpact}};
  for (auto [impact, preset] : cases) {
    engine::Haptics::ClearPlayed();
    // The impact's text serves as the key, so the repeat guard cannot hold back one case because
    // of another.
    vibration->SmartImpact(impact, 0.0f, std::to_string(impact));
    ASSERT_EQ(engine::Haptics::Played().size(), 1u) << impact;
    EXPECT_EQ(engine::Haptics::Played()[0], static_cast<int>(preset)) << impact;
  }
  engine::Haptics::ClearPlayed();
  vibration->LightImpact(0.03f, "");
  vibration->LightImpact(0.03f, "");
  EXPECT_EQ(engine::Haptics::Played().size(), 1u);
  kitStore->SetVibration(false);
  // Three frames are 0.06 s, past the 0.03 guard, so only the switch can explain why the count
  // stays at 1.
  engine->StepFrames(3, 0.02f);
  vibration->LightImpact(0.03f, "");
  EXPECT_EQ(engine::Haptics::Played().size(), 1u);
}

TEST_F(KitTest, AdvertsNotConfiguredRunContinuationsAtOnce) {
  engine->Frame(0.02f);
  bool continued = false;
  // With no ad units set, the call returns false but has already run the continuation, so a game
  // flow waiting on the advert goes on.
  EXPECT_FALSE(ads->ShowInterstitial([&] { continued = true; }, -1.0f, false));
  EXPECT_TRUE(continued);
  // Starts as true so that a callback that never runs fails the check below.
  bool earned = true;
  EXPECT_FALSE(ads->ShowRewarded([&](bool e) { earned = e; }));
  EXPECT_FALSE(earned);
  EXPECT_FALSE(ads->IsConfigured());
}
