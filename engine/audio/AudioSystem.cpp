/*
 * Keeps registered audio sources running through time and mirrors their voices onto an audio
 * device when there is one. OnFrameBegin moves the play heads; OnLateUpdate places each source
 * relative to the first listener and has Sync push gain, pitch, position, start and pause state to
 * the device. The voices stored in the source are the authority, and a deviceVoice of 0 means no
 * device voice is held. The lists hold plain pointers, so sources and listeners must unregister
 * before they go away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSceneTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
  // Filling the gap with the last element avoids shifting the rest but changes the order, which is
  // fine for sources and not for listeners.
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

AudioSystem::AudioSystem(Output output) {
  RegisterAudioSceneTypes();
  if (output == Output::Device) _device = AudioDevice::Open(AudioDevice::Kind::Default);
  if (output == Output::Loopback) _device = AudioDevice::Open(AudioDevice::Kind::Loopback);
  _sources.reserve(64);
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system during engine teardown; they must not call back into it.
  for (AudioSource* s : _sources) {
    ReleaseVoices(*s);
    s->_system = nullptr;
  }
}

int AudioSystem::MixRate() { return AudioDevice::LOOPBACK_RATE; }

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would advance twice per frame, and Unregister removes just one entry.
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  ReleaseVoices(source);
  SwapRemove(_sources, &source);
}

void AudioSystem::Register(AudioListener& listener) {
  _listeners.push_back(&listener);
  if (_listeners.size() > 1 && !_extraListenerLogged) {
    Log::Warning("audio", "more than one audio listener is enabled; only the first one hears");
    _extraListenerLogged = true;
  }
}

void AudioSystem::Unregister(AudioListener& listener) {
  auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
  // An order-keeping erase, because the front entry is the one that hears: with A, B, C enabled,
  // removing A must hand over to B.
  if (it != _listeners.end()) _listeners.erase(it);
}

void AudioSystem::ReleaseVoices(AudioSource& source) {
  source.ForEachVoice([&](AudioVoice& v) {
    if (_device && v.deviceVoice != 0) _device->ReleaseVoice(v.deviceVoice);
    // Zeroing the id means a second release finds nothing to give back, as when quit is followed
    // by destruction. The voice's active flag and time stay untouched, so a later Sync can pick it
    // up again.
    v.deviceVoice = 0;
    v.devicePaused = false;
  });
}

void AudioSystem::OnFrameBegin() {
  if (_applicationPaused) return;
  // The time since the previous frame belongs to sounds that were playing then.
  const float elapsed = Time::UnscaledDeltaTime();
  for (AudioSource* s : _sources) s->Advance(elapsed);
}

void AudioSystem::OnLateUpdate() {
  Vector3 listenerPosition;
  Quaternion listenerRotation = Quaternion::Identity();
  if (AudioListener* l = listener()) {
    listenerPosition = l->transform()->position();
    listenerRotation = l->transform()->rotation();
  }
  for (AudioSource* s : _sources) Sync(*s, listenerPosition, listenerRotation);
}

void AudioSystem::Sync(AudioSource& source, Vector3 listenerPosition, const Quaternion& listenerRotation) {
  const Vector3 offset = source.transform()->position() - listenerPosition;
  const float blend = source._spatialBlend;
  const float attenuation = blend > 0.0f ? source._rolloff.Attenuation(offset.Magnitude()) : 1.0f;
  // With volume 0.8, attenuation 0.25 and blend 0.5 the factor is 0.625 and the heard volume 0.5.
  // It is stored before the device check so that headless runs have it too.
  source._heardVolume = source._volume * Mathf::Lerp(1.0f, attenuation, blend);
  if (!_device) return;

  // Our axes are x right, y up, z forward; OpenAL's listener looks down -z.
  Vector3 position;
  if (blend > 0.0f) {
    // A listener turned +90 about y faces +x, so an offset of (5, 0, 0) becomes local (0, 0, 5),
    // straight ahead, and is sent as (0, 0, -5).
    const Vector3 local = Quaternion::Inverse(listenerRotation) * offset;
    position = {local.x, local.y, -local.z};
  }
  const float pitch = source._pitch;
  const bool paused = source._paused;
  const float heard = source._heardVolume;
  const bool loop = source._loop;
  auto sync = [&](AudioVoice& v, bool voiceLoops) {
    if (!v.active) {
      if (v.deviceVoice != 0) _device->ReleaseVoice(v.deviceVoice);
      v.deviceVoice = 0;
      v.devicePaused = false;
      return;
    }
    if (v.deviceVoice == 0) {
      v.deviceVoice = _device->AcquireVoice();
      // A new device voice knows nothing of the clip, so it must start from v.time. If none could
      // be acquired, the id stays 0 and the next Sync tries again.
      v.restart = true;
      if (v.deviceVoice == 0) return;
    }
    _device->UpdateVoice(v.deviceVoice, heard * v.volumeScale, pitch, position, voiceLoops);
    if (v.restart) {
      _device->StartVoice(v.deviceVoice, *v.clip, v.time, voiceLoops);
      v.restart = false;
      // A freshly started voice is running, so the comparison below pauses it in the same pass if
      // the source is paused.
      v.devicePaused = false;
    }
    if (paused != v.devicePaused) {
      if (paused) {
        _device->PauseVoice(v.deviceVoice);
      } else {
        _device->ResumeVoice(v.deviceVoice);
      }
      v.devicePaused = paused;
    }
  };
  sync(source._main, loop);
  for (auto& v : source._oneShots) sync(v, false);
}

void AudioSystem::OnApplicationPause(bool paused) {
  _applicationPaused = paused;
  if (_device) _device->SetPaused(paused);
}

void AudioSystem::OnApplicationQuit() {
  for (AudioSource* s : _sources) ReleaseVoices(*s);
}

bool AudioSystem::RenderMix(int16_t* out, int frames) { return _device && _device->Render(out, frames); }

int AudioSystem::DeviceVoicesPlaying(const AudioSource& source) const {
  if (!_device) return 0;
  int playing = 0;
  source.ForEachVoice([&](const AudioVoice& v) {
    if (v.deviceVoice != 0 && _device->VoicePlaying(v.deviceVoice)) ++playing;
  });
  return playing;
}

Vector3 AudioSystem::DeviceVoicePosition(const AudioSource& source) const {
  if (!_device || source._main.deviceVoice == 0) return {};
  return _device->VoicePosition(source._main.deviceVoice);
}

}  // namespace engine
