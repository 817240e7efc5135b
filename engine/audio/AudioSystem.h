#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSource;

// Advances every audio source once per frame and mirrors them onto OpenAL. Without a device
// (headless runs, or none could be opened) the sources still keep and advance their state.
// Creating it lets Resources load AudioClips (.wav, .ogg) and scene files name AudioSource
// and AudioListener.
class AudioSystem : public EngineSystem {
 public:
  enum class Output {
    None,      // no device at all: headless runs
    Device,    // the platform's output; silence with one log line if there is none
    Loopback,  // a real OpenAL mix pulled with RenderMix, for offline recordings and tests
  };

  explicit AudioSystem(Output output = Output::Device);
  ~AudioSystem() override;

  // Audio settles after cameras and everything else that moves in late update.
  int Priority() const override { return 100; }
  void OnFrameBegin() override;
  void OnLateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool hasDevice() const { return _device != nullptr; }
  bool applicationPaused() const { return _applicationPaused; }
  AudioListener* listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }

  // Loopback output only: mixes frames stereo frames (2 × frames values) at MixRate.
  // False, leaving out untouched, for any other output.
  bool RenderMix(int16_t* out, int frames);
  static int MixRate();

  // What OpenAL itself does with a source, so tests can check the device against the state.
  int DeviceVoicesPlaying(const AudioSource& source) const;
  // The main clip's device voice position relative to the listener (OpenAL's axes: x right,
  // y up, z towards the back); zero without a device voice.
  Vector3 DeviceVoicePosition(const AudioSource& source) const;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  void Sync(AudioSource& source, Vector3 listenerPosition, const Quaternion& listenerRotation);
  void ReleaseVoices(AudioSource& source);

  std::shared_ptr<AudioDevice> _device;
  std::vector<AudioSource*> _sources;
  std::vector<AudioListener*> _listeners;
  bool _applicationPaused = false;
  bool _extraListenerLogged = false;
};

}  // namespace engine
