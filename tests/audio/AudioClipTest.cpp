/*
 * Checks that AudioClip reads WAV files from disk and answers bad input with an empty result and a
 * logged error. WriteWav lays out the files byte by byte, the fixture gives each test a clean
 * folder, and a log sink gathers the error messages for counting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The bytes go out as they lie in memory, so the little-endian numbers of a WAV rely on a
// little-endian host.
void Put32(std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); }

// A PCM WAV written by hand, so the test does not trust the loader's own library to make it.
void WriteWav(const fs::path& path, int rate, int channels, const std::vector<int16_t>& samples) {
  std::ofstream f(path, std::ios::binary);
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // This size leaves out the first 8 bytes: 36 for the rest of the header plus the samples. Six
  // samples take 12 bytes, giving 48.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate * channels * 2));
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipTest : public ::testing::Test {
 protected:
  // One folder per test: ctest runs the tests of this file side by side.
  fs::path dir = fs::path(DAMWORKS_BINARY_DIR) / "audio-clip-test" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::vector<std::string> errors;
  // Declared after errors, so the vector exists before a message can arrive.
  int sink = Log::AddSink([this](LogLevel level, std::string_view, std::string_view message) {
    if (level == LogLevel::Error) errors.emplace_back(message);
  });

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // The sink captures this and must not outlive the fixture.
  void TearDown() override { Log::RemoveSink(sink); }
};

}  // namespace

TEST_F(AudioClipTest, LoadsByPathAndReportsMissingOrBadFilesAsEmpty) {
  WriteWav(dir / "Stereo.wav", 11025, 2, {100, -100, 200, -200, 300, -300});
  auto clip = AudioClip::LoadFile(dir / "Stereo.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Stereo");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 11025);
  // Six samples in two channels make three frames; index 4 is the left sample of the third.
  EXPECT_EQ(clip->frames(), 3);
  EXPECT_EQ(clip->samples()[4], 300);
  EXPECT_TRUE(errors.empty());

  EXPECT_FALSE(AudioClip::LoadFile(dir / "Nope.wav"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nope.wav"), std::string::npos) << errors[0];

  std::ofstream(dir / "Text.wav") << "not a sound at all";
  EXPECT_FALSE(AudioClip::LoadFile(dir / "Text.wav"));
  // A well-formed header without samples also counts as a failure.
  WriteWav(dir / "Empty.wav", 22050, 1, {});
  EXPECT_FALSE(AudioClip::LoadFile(dir / "Empty.wav"));
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(AudioClipTest, LoadsEverySoundOfAFolderByNameSkippingTheRest) {
  WriteWav(dir / "B.wav", 22050, 1, {1, 2, 3});
  // The upper-case extension must be accepted. Writing A after B shows that the result is sorted
  // by name, not by creation.
  WriteWav(dir / "A.WAV", 22050, 1, {1});
  std::ofstream(dir / "Broken.wav") << "junk";
  std::ofstream(dir / "notes.txt") << "ignored";
  auto clips = AudioClip::LoadFolder(dir);
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name(), "A");
  EXPECT_EQ(clips[1]->name(), "B");
  EXPECT_EQ(errors.size(), 1u) << "the broken file is named, the text file is not a sound";

  EXPECT_TRUE(AudioClip::LoadFolder(dir / "missing").empty());
  // A missing folder gives an empty list and one more error.
  EXPECT_EQ(errors.size(), 2u);
}
