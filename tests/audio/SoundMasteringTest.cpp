// The shipped clips as a phone speaker meets them: even loudness per kind of sound under a
// ceiling, no offset, silent ends, variants that differ, impacts and music bright enough to carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tools/soundgen/Analysis.h"
#include "tools/soundgen/Master.h"

using namespace soundgen;

namespace {

const std::filesystem::path SOUNDS = std::filesystem::path(DAMWORKS_SOURCE_DIR) / "assets/Sounds";

// One clip as the analysis functions take it: 16-bit samples divided by 32768, so they run from -1
// to just under 1.
struct Clip {
  std::vector<float> samples;
  int rate = 0;
};

// Keyed by clip name, so if two clips in a folder shared a name the later one would replace the
// earlier.
std::map<std::string, Clip> Load(const std::filesystem::path& folder) {
  std::map<std::string, Clip> clips;
  for (const auto& clip : engine::AudioClip::LoadFolder(folder)) {
    Clip c;
    c.rate = clip->sampleRate();
    for (int16_t s : clip->samples()) c.samples.push_back(static_cast<float>(s) / 32768.0f);
    clips[clip->name()] = std::move(c);
  }
  return clips;
}

// What each effect is, by the start of its name.
Category CategoryOf(const std::string& name) {
  // Matched in order against the start of the name, and the first hit wins. Footstep_Sand2 becomes
  // Footstep, while Pop3, Win and SelectOk match nothing and fall through to Interface. A new
  // effect outside these prefixes is therefore held to the interface loudness until it gets a row
  // here.
  const std::pair<const char*, Category> kinds[] = {
      {"Axe", Category::Impact},        {"Punch", Category::Impact},      {"ImpactWood", Category::Impact},
      {"Splash", Category::Impact},     {"FireWhoosh", Category::Impact}, {"Wings", Category::Impact},
      {"Footstep", Category::Footstep}, {"Swim", Category::Footstep},     {"River", Category::Ambience},
      {"Duck", Category::Animal},       {"Moose", Category::Animal},      {"Crocodile", Category::Animal},
      {"Wildebeest", Category::Animal}};
  for (const auto& [prefix, kind] : kinds) {
    if (name.rfind(prefix, 0) == 0) return kind;
  }
  return Category::Interface;
}

}  // namespace

TEST(SoundMasteringTest, EveryClipSitsAtItsKindsLoudnessUnderTheCeilingWithNoOffsetAndASilentEnd) {
  auto clips = Load(SOUNDS / "Effects");
  // The prefix keeps a track from overwriting an effect of the same name, and lets the loop below
  // tell music from effects.
  for (auto& [name, clip] : Load(SOUNDS / "Musics")) clips["Music/" + name] = clip;
  // Stops here if the folders load few or no clips, since the loop below would otherwise pass
  // without checking anything.
  ASSERT_GT(clips.size(), 40u);
  for (const auto& [name, clip] : clips) {
    const bool music = name.rfind("Music/", 0) == 0;
    const Category kind = music ? Category::Music : CategoryOf(name);
    EXPECT_NEAR(analysis::Loudness(clip.samples, clip.rate), TargetLoudness(kind), 2.0f) << name;
    EXPECT_LE(analysis::Peak(clip.samples), CEILING + 0.002f) << name;
    EXPECT_LT(std::abs(analysis::Mean(clip.samples)), 0.002) << name << " carries an offset";
    // Looping clips run straight from their end into their start, so a silent end would be heard
    // as a gap. They are exempt from the end check.
    const bool loops = music || name == "River";
    if (!loops) {
      EXPECT_LT(analysis::EndLevel(clip.samples, clip.rate, 0.005f), -45.0f) << name << " stops while sounding";
    }
  }
}

TEST(SoundMasteringTest, NumberedVariantsDifferInShapeNotOnlyInNoise) {
  const auto clips = Load(SOUNDS / "Effects");
  // Each number is how many variants the family has, counted from 1. It must grow with the assets,
  // or the new variants go uncompared.
  const std::vector<std::pair<std::string, int>> families = {
      {"Axe", 2},           {"Punch", 3}, {"Swim", 3},  {"Footstep_Grass", 4}, {"Footstep_Sand", 4},
      {"Footstep_Snow", 4}, {"Duck", 4},  {"Moose", 4}, {"Crocodile", 4},      {"Wildebeest", 4}};
  for (const auto& [family, count] : families) {
    for (int a = 1; a <= count; ++a) {
      // Starting at a + 1 compares each pair once and no clip with itself: 4 variants give 6
      // pairs.
      for (int b = a + 1; b <= count; ++b) {
        // A missing variant makes at() throw, which fails the test instead of skipping the pair.
        const Clip& x = clips.at(family + std::to_string(a));
        const Clip& y = clips.at(family + std::to_string(b));
        EXPECT_LT(
            analysis::ContourCorrelation(analysis::Contour(x.samples, x.rate), analysis::Contour(y.samples, y.rate)),
            0.95)
            << family << a << " and " << family << b << " have the same envelope";
      }
    }
  }
}

TEST(SoundMasteringTest, ImpactsAndMusicCarryThroughASmallSpeaker) {
  const auto clips = Load(SOUNDS / "Effects");
  for (const char* name : {"Axe1", "Axe2", "ImpactWood", "Punch1", "Punch2", "Punch3"}) {
    const Clip& c = clips.at(name);
    // More than half of the sound must lie between 500 and 20000 Hz, as small speakers reproduce
    // little bass.
    EXPECT_GT(analysis::BandShare(c.samples, c.rate, 500.0f, 20000.0f), 0.5) << name << " is mostly below 500 Hz";
  }
  const auto music = Load(SOUNDS / "Musics");
  ASSERT_EQ(music.count("Meadow"), 1u);
  const Clip& m = music.at("Meadow");
  EXPECT_GE(static_cast<float>(m.samples.size()) / static_cast<float>(m.rate), 40.0f) << "a short loop tires quickly";
  // The limit is 2 MiB, or 2097152 bytes, for the file on disk.
  EXPECT_LT(std::filesystem::file_size(SOUNDS / "Musics/Meadow.wav"), 2u * 1024u * 1024u);
  EXPECT_GT(analysis::BandShare(m.samples, m.rate, 1000.0f, 3000.0f), 0.1);
  // Together with the line above this bounds the balance: over a tenth in the 1000 to 3000 Hz
  // band, under half below 250 Hz.
  EXPECT_LT(analysis::BandShare(m.samples, m.rate, 0.0f, 250.0f), 0.5);
}
