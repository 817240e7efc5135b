#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;

// The OpenAL device and context, and a pool of its sources ("voices"). Only the audio system
// talks to it; everything it knows of a sound comes from the sources' own state.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
 public:
  enum class Kind {
    Default,   // the platform's output (or whatever ALSOFT_DRIVERS selects: null, wave...)
    Loopback,  // no output: the mix is pulled with Render, for offline checks
  };
  static constexpr int LOOPBACK_RATE = 22050;

  // Empty, with one log line, when no device can be opened.
  static std::shared_ptr<AudioDevice> Open(Kind kind);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // An idle voice, or 0 when the pool is exhausted.
  unsigned AcquireVoice();
  void ReleaseVoice(unsigned voice);
  // Plays clip on voice from offset seconds (restarting whatever it played).
  void StartVoice(unsigned voice, AudioClip& clip, float offset, bool loop);
  // position is relative to the listener, in OpenAL's axes; zero means "inside the head".
  void UpdateVoice(unsigned voice, float gain, float pitch, Vector3 position, bool loop);
  void PauseVoice(unsigned voice);
  void ResumeVoice(unsigned voice);
  // Whether OpenAL still plays it (tests compare this with the source's own state).
  bool VoicePlaying(unsigned voice) const;
  float VoiceGain(unsigned voice) const;
  Vector3 VoicePosition(unsigned voice) const;

  // The whole application went to the background or came back.
  void SetPaused(bool paused);
  // Loopback only: mixes frames stereo 16-bit frames into out (2 × frames values). False otherwise.
  bool Render(int16_t* out, int frames);

 private:
  friend class AudioClip;
  AudioDevice(Kind kind, void* device, void* context);
  unsigned BufferFor(AudioClip& clip);
  void DeleteBuffer(unsigned buffer);

  Kind _kind;
  void* _device;
  void* _context;
  std::vector<unsigned> _idleVoices;
  std::vector<unsigned> _allVoices;
  std::vector<unsigned> _buffers;
  bool _exhaustedLogged = false;
};

}  // namespace engine
