#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;
template <class C>
class ComponentFields;

// Plays clips at its object's position. The source keeps its whole state itself (playing, play
// head, pause, volume), so it behaves the same with or without a sound device; the audio system
// advances it once per frame in real time (sound does not follow the time scale).
class AudioSource : public Component {
 public:
  // One-shots beyond this many replace the one that has played longest.
  static constexpr int MAX_ONE_SHOTS = 8;

  AudioSource() = default;
  // A copy takes the settings, not what is playing.
  AudioSource(const AudioSource& other);

  // Scene fields: clip (resource path), volume, pitch, loop, playOnAwake, spatialBlend, rolloff.
  static void Describe(ComponentFields<AudioSource>& fields);

  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return _volume; }
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // 0: plain stereo, same everywhere; 1: fully placed in the world, fading by the roll-off.
  float spatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  const AudioRolloff& rolloff() const { return _rolloff; }
  void SetRolloffMode(AudioRolloffMode mode) { _rolloff.mode = mode; }
  void SetMinDistance(float distance);
  void SetMaxDistance(float distance);
  // Also switches the roll-off to the custom curve.
  void SetCustomRolloffCurve(std::vector<AudioRolloffKey> curve);

  // Restarts the clip from the beginning (and ends a pause).
  void Play();
  // Plays clip once on top of whatever the source plays, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  // Something is audible or would be: false while paused.
  bool isPlaying() const;
  bool isPaused() const { return _paused; }
  // The main clip's play head in seconds (0 when it is not playing).
  float time() const { return _main.time; }
  void SetTime(float seconds);

  // What the listener hears of the main clip after distance: volume × roll-off by the blend,
  // as of the last frame.
  float heardVolume() const { return _heardVolume; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  template <class F>
  void ForEachVoice(F&& f) {
    f(_main);
    for (auto& v : _oneShots) f(v);
  }
  template <class F>
  void ForEachVoice(F&& f) const {
    f(_main);
    for (const auto& v : _oneShots) f(v);
  }
  void Advance(float seconds);

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = false;
  float _spatialBlend = 0.0f;
  AudioRolloff _rolloff;

  AudioVoice _main;
  std::array<AudioVoice, MAX_ONE_SHOTS> _oneShots;
  bool _paused = false;
  float _heardVolume = 0.0f;
  AudioSystem* _system = nullptr;
};

}  // namespace engine
