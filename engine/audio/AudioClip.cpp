/*
 * Turns WAV and OGG files into clips and decodes them as late as possible. LoadFile opens a file
 * just to check its header and note its length; samples() decodes on request into a mutable cache,
 * which Uploaded empties once a device holds its own copy. The frame count therefore starts as the
 * header's figure and is corrected by the actual read.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr sf_count_t LONGEST_SECONDS = 3600;

// The samples of an open file, interleaved; empty when none can be read.
std::vector<int16_t> ReadSamples(SNDFILE* file, const SF_INFO& info) {
  // Sized by the header, then cut to the frames really decoded, so a truncated file gets no
  // padding at its end.
  std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  samples.resize(read > 0 ? static_cast<size_t>(read) * static_cast<size_t>(info.channels) : 0);
  return samples;
}

bool IsSoundFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav" || ext == ".ogg";
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frames(static_cast<int>(_samples.size()) / channels) {}

AudioClip::~AudioClip() {
  // The lock fails if the clip was never uploaded, or if the device went first and freed the
  // buffer with its others.
  if (auto device = _bufferDevice.lock()) device->DeleteBuffer(_buffer);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (!file) {
    Log::Error("audio", "cannot load sound " + path.string() + ": " + sf_strerror(nullptr));
    return nullptr;
  }
  sf_close(file);
  if (info.channels < 1 || info.channels > 2) {
    Log::Error("audio", "cannot load sound " + path.string() + ": only mono and stereo are supported");
    return nullptr;
  }
  if (info.frames <= 0 || info.samplerate <= 0) {
    Log::Error("audio", "cannot load sound " + path.string() + ": it holds no samples");
    return nullptr;
  }
  // The division drops the fraction: at 44100 Hz, 158760000 frames give 3600 and pass. Half of
  // int's range keeps frames times two channels within an int.
  if (info.frames / info.samplerate > LONGEST_SECONDS || info.frames > std::numeric_limits<int>::max() / 2) {
    Log::Error("audio", "cannot load sound " + path.string() + ": it is longer than an hour");
    return nullptr;
  }
  // The samples are read when first asked for (by a sound device, mostly): a sound that never
  // plays costs nothing.
  auto clip = std::make_shared<AudioClip>(path.stem().string(), std::vector<int16_t>{}, info.samplerate, info.channels);
  clip->_frames = static_cast<int>(info.frames);
  clip->_file = path;
  return clip;
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (!_samples.empty() || _file.empty()) return _samples;
  SF_INFO info{};
  if (SNDFILE* file = sf_open(_file.string().c_str(), SFM_READ, &info)) {
    // The file may have changed since LoadFile; another format or a longer sound is refused, as
    // callers may already rely on the values given out.
    if (info.channels == _channels && info.samplerate == _sampleRate && info.frames <= _frames) {
      _samples = ReadSamples(file, info);
    }
    sf_close(file);
  }
  if (_samples.empty()) {
    Log::Error("audio", "cannot read the samples of " + _file.string() + "; " + _name + " plays silent");
    // Silence of the expected length keeps the clip's timing and, being non-empty, spares later
    // calls another try at the file until Uploaded drops it.
    _samples.assign(static_cast<size_t>(_frames) * static_cast<size_t>(_channels), 0);
  }
  // A file cut short plays what it holds.
  _frames = static_cast<int>(_samples.size()) / _channels;
  return _samples;
}

void AudioClip::Uploaded() {
  // Swapping releases the memory, which clear() would keep. A clip made in code has no file to
  // read again, so it keeps its samples.
  if (!_file.empty()) std::vector<int16_t>().swap(_samples);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadFolder(const std::filesystem::path& folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    Log::Error("audio", "cannot list sounds in " + folder.string() + ": " + error.message());
    return clips;
  }
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : it) {
    if (entry.is_regular_file() && IsSoundFile(entry.path())) paths.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    if (auto clip = LoadFile(path)) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace engine
