/*
 * Keeps the playing state of a source as one main voice and a fixed set of one-shot voices,
 * without calling OpenAL. Play, PlayOneShot, SetTime and Stop only change flags and play heads;
 * Advance moves the heads by elapsed time, and the audio system later copies the result to the
 * device. Enabling registers the source with that system, and disabling stops its voices before
 * unregistering it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// Shared by all sources, so the warning appears once rather than per source.
bool g_noSystemLogged = false;
}  // namespace

// The voices and _system keep their defaults. A copied deviceVoice would leave two sources
// driving, and later releasing, the same OpenAL source.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake),
      _spatialBlend(other._spatialBlend),
      _rolloff(other._rolloff) {}

void AudioSource::Describe(ComponentFields<AudioSource>& fields) {
  fields.Field("clip", &AudioSource::_clip)
      .Field("volume", &AudioSource::_volume)
      .Field("pitch", &AudioSource::_pitch)
      .Field("loop", &AudioSource::_loop)
      .Field("playOnAwake", &AudioSource::_playOnAwake)
      .Field("spatialBlend", &AudioSource::_spatialBlend)
      .Field("rolloff", &AudioSource::_rolloff);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  // Ends only the main voice; one-shots play on. The device voice is handed back at the next sync.
  _main.active = false;
  _main.time = 0.0f;
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { _volume = Mathf::Clamp01(volume); }
// Backwards playback is not supported; 3 is a generous ceiling for pitch effects.
void AudioSource::SetPitch(float pitch) { _pitch = Mathf::Clamp(pitch, 0.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = Mathf::Clamp01(blend); }
void AudioSource::SetMinDistance(float distance) { _rolloff.minDistance = std::max(distance, 0.0f); }
void AudioSource::SetMaxDistance(float distance) { _rolloff.maxDistance = std::max(distance, 0.0f); }

void AudioSource::SetCustomRolloffCurve(std::vector<AudioRolloffKey> curve) {
  _rolloff.curve = std::move(curve);
  _rolloff.mode = AudioRolloffMode::Custom;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio", "cannot play the disabled audio source on " + name());
    return;
  }
  if (!_clip) {
    Log::Warning("audio", "audio source on " + name() + " has no clip to play");
    return;
  }
  _paused = false;
  _main.Start(_clip, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio", "cannot play the disabled audio source on " + name());
    return;
  }
  if (!clip) {
    Log::Warning("audio", "audio source on " + name() + " was asked to play no clip");
    return;
  }
  // Takes the first free slot, or else the one with the largest play head: among busy slots at
  // 0.2, 1.5 and 0.9 seconds, the one at 1.5 is replaced. A replaced slot keeps its device voice,
  // which then restarts with the new clip.
  AudioVoice* slot = &_oneShots[0];
  for (auto& v : _oneShots) {
    if (!v.active) {
      slot = &v;
      break;
    }
    if (v.time > slot->time) slot = &v;
  }
  slot->Start(std::move(clip), std::max(volumeScale, 0.0f));
}

void AudioSource::Pause() { _paused = true; }
void AudioSource::UnPause() { _paused = false; }

void AudioSource::Stop() {
  _paused = false;
  ForEachVoice([](AudioVoice& v) {
    v.active = false;
    v.time = 0.0f;
  });
}

bool AudioSource::isPlaying() const {
  if (_paused) return false;
  bool playing = false;
  ForEachVoice([&](const AudioVoice& v) { playing = playing || v.active; });
  return playing;
}

void AudioSource::SetTime(float seconds) {
  if (!_main.clip) return;  // nothing has played yet
  // The limit comes from the clip last started, not from _clip, which SetClip may have changed
  // since.
  _main.time = Mathf::Clamp(seconds, 0.0f, _main.clip->length());
  // A voice that has ended needs no restart, and a later Play sets its time back to 0.
  _main.restart = _main.active;
}

void AudioSource::Advance(float seconds) {
  if (_paused) return;
  // At pitch 2, a frame of 0.02 seconds moves the play heads by 0.04.
  const float played = seconds * _pitch;
  _main.Advance(played, _loop);
  for (auto& v : _oneShots) v.Advance(played, false);
}

void AudioSource::OnEnable() {
  _system = Engine::Current().GetSystem<AudioSystem>();
  if (_system) {
    _system->Register(*this);
  } else if (!g_noSystemLogged) {
    Log::Warning("audio", "no audio system is running; audio sources will not advance");
    g_noSystemLogged = true;
  }
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Unregister gives the device voices back. The pointer is null if no system ran at enable time
  // or if the system was destroyed first.
  if (_system) _system->Unregister(*this);
  _system = nullptr;
}

}  // namespace engine
