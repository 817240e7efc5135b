// Writes the game's sound effects and music as 22050 Hz mono 16-bit WAV files:
//   soundgen <Sounds folder>   →   <folder>/Effects/<name>.wav, <folder>/Musics/<name>.wav
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Effects.h"
#include "Master.h"
#include "Music.h"

namespace {

// Returns false if the file cannot be opened or takes fewer samples than given; the caller then
// stops.
bool WriteWav(const std::filesystem::path& path, const soundgen::Signal& signal) {
  SF_INFO info{};
  info.samplerate = soundgen::RATE;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!file) {
    // No handle exists after a failed open, so the null argument asks libsndfile for its last
    // global error.
    std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
    return false;
  }
  std::vector<short> pcm(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) {
    // Clamping comes before scaling because 1.2 would become 39320, past the range of a 16-bit
    // short; 1.0 gives 32767 and -1.0 gives -32767.
    pcm[i] = static_cast<short>(std::lround(std::clamp(signal[i], -1.0f, 1.0f) * 32767.0f));
  }
  const bool ok =
      sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size())) == static_cast<sf_count_t>(pcm.size());
  // The error text is read from the handle, so this must come before sf_close.
  if (!ok) std::fprintf(stderr, "soundgen: short write to %s: %s\n", path.string().c_str(), sf_strerror(file));
  sf_close(file);
  return ok;
}

bool WriteAll(const std::filesystem::path& folder, const std::vector<soundgen::Recipe>& recipes) {
  std::error_code error;
  // With an error code this reports failure without throwing, and a folder that already exists is
  // no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
    return false;
  }
  double seconds = 0.0;
  for (const auto& recipe : recipes) {
    // Mastering follows synthesis, so the category's loudness target, not the recipe's own peak
    // level, sets the final volume.
    const soundgen::Signal signal = soundgen::Master(recipe.make(), recipe.category, recipe.loop);
    // The first failure ends the run, leaving files already written in place.
    if (!WriteWav(folder / (recipe.name + ".wav"), signal)) return false;
    seconds += static_cast<double>(signal.size()) / soundgen::RATE;
  }
  std::printf("soundgen: %zu sounds (%.1f s) written into %s\n", recipes.size(), seconds, folder.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <Sounds folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  if (!WriteAll(root / "Effects", soundgen::EffectRecipes())) return 1;
  if (!WriteAll(root / "Musics", soundgen::MusicRecipes())) return 1;
  return 0;
}
