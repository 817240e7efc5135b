/*
 * Checks the sound files shipped with the game, first as raw clips read from the source tree and
 * then as assets fetched by resource path. The first two tests need no engine: they load a folder
 * and judge length, level and format. The last one starts an engine with resources and audio
 * output switched off. The list from EffectNames ties both halves together, so adding or removing
 * an effect means changing it too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

const std::filesystem::path SOUNDS = std::filesystem::path(DAMWORKS_SOURCE_DIR) / "assets/Sounds";

// Yields 47 names: 13 written out, 2 x 3 numbered from 1 to 3, and 7 x 4 numbered from 1 to 4.
std::vector<std::string> EffectNames() {
  std::vector<std::string> names = {"Splash",     "Pop3",       "Pop4", "SelectOk", "SelectShop", "SelectMove", "Win",
                                    "FireWhoosh", "ImpactWood", "Axe1", "Axe2",     "Wings",      "River"};
  for (int i = 1; i <= 3; ++i) {
    for (const char* base : {"Punch", "Swim"}) names.push_back(base + std::to_string(i));
  }
  for (int i = 1; i <= 4; ++i) {
    for (const char* base :
         {"Footstep_Grass", "Footstep_Sand", "Footstep_Snow", "Duck", "Crocodile", "Moose", "Wildebeest"}) {
      names.push_back(base + std::to_string(i));
    }
  }
  return names;
}

// Root mean square level as a share of 16-bit full scale, so a threshold of 0.05 is about 1638 in
// sample units. The sum is kept in double because squares of long clips would lose precision in
// float.
float Rms(const AudioClip& clip) {
  double sum = 0.0;
  for (int16_t s : clip.samples()) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples().size())) / 32768.0);
}

}  // namespace

TEST(SoundAssetsTest, EveryEffectTheGamePlaysIsThereShortAudibleAndItsOwn) {
  std::map<std::string, std::shared_ptr<AudioClip>> loaded;
  for (auto& clip : AudioClip::LoadFolder(SOUNDS / "Effects")) loaded[clip->name()] = clip;
  std::set<std::vector<int16_t>> distinct;
  for (const std::string& name : EffectNames()) {
    auto it = loaded.find(name);
    ASSERT_NE(it, loaded.end()) << name << " is missing";
    const AudioClip& clip = *it->second;
    EXPECT_EQ(clip.channels(), 1) << name;
    EXPECT_EQ(clip.sampleRate(), 22050) << name;
    EXPECT_GT(clip.length(), 0.05f) << name;
    EXPECT_LT(clip.length(), name == "River" ? 6.0f : 2.0f) << name;
    EXPECT_GT(Rms(clip), 0.05f) << name << " is nearly silent";
    // The set holds whole sample vectors, so insertion fails when two effects have identical audio
    // under different names.
    EXPECT_TRUE(distinct.insert(clip.samples()).second) << name << " repeats another effect";
  }
}

TEST(SoundAssetsTest, OneMusicLoopOfTwentyToFortySeconds) {
  auto tracks = AudioClip::LoadFolder(SOUNDS / "Musics");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_GE(tracks[0]->length(), 20.0f);
  EXPECT_LE(tracks[0]->length(), 40.0f);
  EXPECT_GT(Rms(*tracks[0]), 0.05f);
  // A seamless loop: the last sample leads into the first without a jump.
  const auto& s = tracks[0]->samples();
  // 3000 is about 9% of 16-bit full scale, a step small enough to pass as ordinary movement of the
  // wave.
  EXPECT_LT(std::abs(s.back() - s.front()), 3000);
}

TEST(SoundAssetsTest, ClipsLoadByResourcePathOnceTheAudioSystemRuns) {
  Engine engine;
  engine.AddSystem(std::make_unique<Resources>());
  engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
  auto splash = Resources::Load<AudioClip>("Sounds/Effects/Splash");
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->name(), "Splash");
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Effects/Splash"), splash) << "shared, not loaded twice";
  EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Effects/NoSuchSound"));
  const auto effects = Resources::LoadAll<AudioClip>("Sounds/Effects");
  // Equal counts also catch an extra clip in the folder that the name list doesn't know.
  EXPECT_EQ(effects.size(), EffectNames().size());
  const auto musics = Resources::LoadAll<AudioClip>("Sounds/Musics");
  ASSERT_EQ(musics.size(), 1u);
  EXPECT_EQ(musics[0].name, musics[0].asset->name());
}
