/*
 * Wraps one OpenAL device and context, and lends out sources as numbered voices. A caller acquires
 * a voice, starts a clip on it, updates it as things move and releases it for reuse; sources are
 * deleted only with the device. Clips are uploaded on their first start, and the buffer id is
 * stored in the clip while the device lists it too, so whichever is destroyed first can free it.
 * Id 0 stands for no voice or no buffer throughout.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
// Set only when the extension header is there. Without it Open yields no loopback device and
// Render returns false.
#define DAMWORKS_AL_LOOPBACK 1
#endif

#ifdef __EMSCRIPTEN__
// The browser's OpenAL (over Web Audio) has the pause extension under its own names and no header
// for it; it has no loopback device.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
// These let SetPaused use the same names on both platforms.
#define alcDevicePauseSOFT emscripten_alcDevicePauseSOFT
#define alcDeviceResumeSOFT emscripten_alcDeviceResumeSOFT
#endif

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// OpenAL Soft mixes 256 sources by default; leave room for anything else sharing the device.
constexpr size_t MAX_VOICES = 128;

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::Open(Kind kind) {
  ALCdevice* device = nullptr;
  std::vector<ALCint> attributes;
  if (kind == Kind::Loopback) {
#ifdef DAMWORKS_AL_LOOPBACK
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      device = alcLoopbackOpenDeviceSOFT(nullptr);
      attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                    ALC_SHORT_SOFT,           ALC_FREQUENCY,   LOOPBACK_RATE};
    }
#endif
    if (!device) {
      Log::Warning("audio", "OpenAL has no loopback device; sound is off");
      return nullptr;
    }
  } else {
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    Log::Warning("audio", "no sound device could be opened; the game runs silent");
    return nullptr;
  }
  // OpenAL reads the attributes up to a terminating zero; for the default device the list is just
  // that zero.
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("audio", "the sound device refused a context; the game runs silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // Distances are attenuated by the sources' own roll-off, not by OpenAL.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  Log::Info("audio", std::string("sound device: ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
  // The constructor is private, so make_shared cannot reach it. The object must be owned by a
  // shared_ptr, because BufferFor hands out weak_from_this().
  return std::shared_ptr<AudioDevice>(new AudioDevice(kind, device, context));
}

AudioDevice::AudioDevice(Kind kind, void* device, void* context) : _kind(kind), _device(device), _context(context) {}

AudioDevice::~AudioDevice() {
  // The order matters: OpenAL will not delete a buffer that a source still uses, sources and
  // buffers need the current context, and a context must be released before it is destroyed and
  // its device closed.
  if (!_allVoices.empty()) {
    alSourceStopv(static_cast<ALsizei>(_allVoices.size()), _allVoices.data());
    alDeleteSources(static_cast<ALsizei>(_allVoices.size()), _allVoices.data());
  }
  if (!_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(_context));
  alcCloseDevice(Device(_device));
}

unsigned AudioDevice::AcquireVoice() {
  if (!_idleVoices.empty()) {
    const unsigned voice = _idleVoices.back();
    _idleVoices.pop_back();
    return voice;
  }
  ALuint voice = 0;
  if (_allVoices.size() < MAX_VOICES) {
    // Clears any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) voice = 0;
  }
  if (voice == 0) {
    if (!_exhaustedLogged) Log::Warning("audio", "every sound voice is busy; further sounds play silent");
    // Never reset, so a device warns once however often the pool runs dry.
    _exhaustedLogged = true;
    return 0;
  }
  _allVoices.push_back(voice);
  // Set once per source and kept through reuse; it makes the positions given to UpdateVoice
  // relative to the listener.
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  return voice;
}

void AudioDevice::ReleaseVoice(unsigned voice) {
  if (voice == 0) return;
  alSourceStop(voice);
  // Detaching the buffer lets DeleteBuffer free it later, while the idle source lives on.
  alSourcei(voice, AL_BUFFER, 0);
  _idleVoices.push_back(voice);
}

unsigned AudioDevice::BufferFor(AudioClip& clip) {
  // An id counts only on the device that made it, so a clip last uploaded to another device is
  // uploaded again here.
  if (clip._buffer != 0 && clip._bufferDevice.lock().get() == this) return clip._buffer;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // May read the file. The reference must not be used after Uploaded() below, which can empty the
  // vector; by then alBufferData has made its copy.
  const std::vector<int16_t>& samples = clip.samples();
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("audio", "the sound device refused the samples of " + clip.name());
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  _buffers.push_back(buffer);
  clip._buffer = buffer;
  clip._bufferDevice = weak_from_this();
  clip.Uploaded();
  return buffer;
}

void AudioDevice::DeleteBuffer(unsigned buffer) {
  // Ids not in the list are ignored, and removing the id here keeps the destructor from deleting
  // it a second time.
  auto it = std::find(_buffers.begin(), _buffers.end(), buffer);
  if (it == _buffers.end()) return;
  _buffers.erase(it);
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

void AudioDevice::StartVoice(unsigned voice, AudioClip& clip, float offset, bool loop) {
  const unsigned buffer = BufferFor(clip);
  // OpenAL rejects a buffer change on a playing or paused source, so the voice is stopped first.
  // The offset set below takes effect when play begins.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_SEC_OFFSET, offset);
  // If the upload failed, the voice stays stopped with no buffer and the sound is simply silent.
  if (buffer != 0) alSourcePlay(voice);
}

void AudioDevice::UpdateVoice(unsigned voice, float gain, float pitch, Vector3 position, bool loop) {
  alSourcef(voice, AL_GAIN, gain);
  // OpenAL refuses a pitch of 0; a stopped-pitch source is simply very slow.
  alSourcef(voice, AL_PITCH, std::max(pitch, 0.0001f));
  alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
  // Repeated here so that a loop setting changed during play reaches the source.
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::PauseVoice(unsigned voice) { alSourcePause(voice); }

void AudioDevice::ResumeVoice(unsigned voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // Playing a source that already plays would restart it, and a finished one would sound again, so
  // only a paused one is resumed.
  if (state == AL_PAUSED) alSourcePlay(voice);
}

bool AudioDevice::VoicePlaying(unsigned voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float AudioDevice::VoiceGain(unsigned voice) const {
  ALfloat gain = 0.0f;
  alGetSourcef(voice, AL_GAIN, &gain);
  return gain;
}

Vector3 AudioDevice::VoicePosition(unsigned voice) const {
  ALfloat p[3] = {0.0f, 0.0f, 0.0f};
  alGetSourcefv(voice, AL_POSITION, p);
  return {p[0], p[1], p[2]};
}

void AudioDevice::SetPaused(bool paused) {
  // A loopback device advances only when Render is called, so it has nothing to pause.
  if (_kind == Kind::Loopback || !alcIsExtensionPresent(Device(_device), "ALC_SOFT_pause_device")) return;
  if (paused) {
    alcDevicePauseSOFT(Device(_device));
  } else {
    alcDeviceResumeSOFT(Device(_device));
  }
}

bool AudioDevice::Render(int16_t* out, int frames) {
  if (_kind != Kind::Loopback) return false;
#ifdef DAMWORKS_AL_LOOPBACK
  // Frames are at LOOPBACK_RATE: asking for 22050 mixes one second and writes 44100 values.
  alcRenderSamplesSOFT(Device(_device), out, frames);
  return true;
#else
  (void)out;
  (void)frames;
  return false;
#endif
}

}  // namespace engine
