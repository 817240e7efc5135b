#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

// Decoded sound: 16-bit samples, interleaved when stereo. Loaded whole, since the game's
// effects are short and its music fits in memory. A clip from a file reads its samples when they
// are first asked for, gives them up once a sound device holds them (OpenAL keeps its own copy)
// and reads the file again if they are asked for later.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // A WAV or OGG file; empty (with one log line saying why) when it is missing or not a sound.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
  // Every readable sound file directly in a folder, named by file stem, sorted by name.
  static std::vector<std::shared_ptr<AudioClip>> LoadFolder(const std::filesystem::path& folder);

  const std::string& name() const { return _name; }
  const std::vector<int16_t>& samples() const;
  // Samples held on the CPU now (0 once given up to a device).
  size_t heldSamples() const { return _samples.size(); }
  int sampleRate() const { return _sampleRate; }
  int channels() const { return _channels; }
  int frames() const { return _frames; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(_sampleRate); }

 private:
  friend class AudioDevice;

  // Called by the device once it holds a copy of the samples.
  void Uploaded();

  std::string _name;
  mutable std::vector<int16_t> _samples;
  int _sampleRate;
  int _channels;
  mutable int _frames;
  std::filesystem::path _file;  // where the samples can be read again; empty for a clip made in code
  // The device's copy of the samples, uploaded on first play and freed with whichever goes first.
  unsigned _buffer = 0;
  std::weak_ptr<AudioDevice> _bufferDevice;
};

}  // namespace engine
