/*
 * Plays named effects and one looping music track through engine audio sources. The PlayEffect
 * overloads end in Play, which checks the sound settings, finds the clip, applies the repeat
 * guard, then reuses or creates the source kept in _effects for that id. The pause, stop and
 * lookup calls search the same map. PlayMusic remembers a request made while music is off;
 * CheckStartStopMusic retries it as long as no music source exists, and otherwise pauses or
 * resumes that source. Awake must run first, since the clips come from the child it adds.
 */
#include "src/services/SoundManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "src/core/SceneObjectExtensions.h"
#include "src/core/VtDataManager.h"
#include "src/services/SoundElement.h"
#include "src/services/SoundResourcesManager.h"

namespace Vantor::Quillon {

namespace {
// Full volume near the source, fading to silence at the maximum distance.
const std::vector<engine::AudioRolloffKey> CUSTOM_ROLLOFF = {{0.0f, 1.0f}, {0.2f, 0.8f}, {0.5f, 0.35f}, {1.0f, 0.0f}};
}  // namespace

void SoundManager::Awake() {
  KitManager::Awake();
  _rc = VtSceneObjectExtensions::AddChildObject<SoundResourcesManager>(*gameObject(), "");
}

// The result is null when effects are off, the clip is unknown or the repeat guard refuses the
// call, so callers must test it before use.
engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              engine::Transform* spacialParent, float spacialMaxDistance, bool loop,
                                              const std::string& key, float delta) {
  SoundEffectSetup setup;
  setup.delta = delta;
  setup.key = key;
  setup.volume = volume;
  setup.pitch = pitch;
  setup.loop = loop;
  setup.spacialParent = spacialParent;
  setup.spacialMaxDistance = spacialMaxDistance;
  return Play(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, const std::string& key,
                                              float delta) {
  return PlayEffect(soundName, volume, 1.0f, nullptr, 10.0f, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              const std::string& key, float delta) {
  return PlayEffect(soundName, volume, pitch, nullptr, 10.0f, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch, bool loop,
                                              const std::string& key, float delta) {
  return PlayEffect(soundName, volume, pitch, nullptr, 10.0f, loop, key, delta);
}

engine::AudioSource* SoundManager::Play(const std::string& soundName, const SoundEffectSetup& setup) {
  // Drops entries whose element is gone before the lookup below, which dereferences the stored Ref
  // to read its time.
  std::erase_if(_effects, [](const auto& entry) { return !entry.second; });
  if (!vtManager()->vtConfig.SoundEffect || !vtManager()->dataManager->GetSoundEffect()) return nullptr;
  std::shared_ptr<engine::AudioClip> clip = GetEffectAudioClip(soundName);
  if (!clip) {
    engine::Log::Error("sound", "[SOUNDMANAGER] EFFECT NOT FOUND " + soundName);
    return nullptr;
  }
  // Name and key together choose the source and its guard: "Hit" with key "a" gives "Hita" and
  // with key "b" gives "Hitb", two sources that do not block each other.
  const std::string id = soundName + setup.key;
  // In double: a float clock drifts off the exact `delta` boundary once game time grows.
  const double now = engine::Time::GameTimeDouble();
  auto found = _effects.find(id);
  // With a delta of 0.03, a play at 10.00 sets the time to 10.03, so a call at 10.02 is refused
  // and one at 10.04 plays. A refused call leaves the time alone, so rapid calls cannot keep
  // pushing the limit back.
  if (found != _effects.end() && now < found->second->time) return nullptr;

  SoundElement* element = found != _effects.end() ? found->second.Get() : nullptr;
  if (!element) {
    engine::GameObject* object = nullptr;
    if (pfSoundElement) {
      object = engine::Instantiate(*pfSoundElement, transform());
    } else {
      object = engine::GameObject::Create("", transform());
      // The audio source is added first so that it is already there when SoundElement::Awake looks
      // for it.
      object->AddComponent<engine::AudioSource>();
      object->AddComponent<SoundElement>();
    }
    object->SetName("AudioSourceEffects-" + soundName);
    element = object->GetComponent<SoundElement>();
    engine::Ref<SoundManager> self(this);
    // Removes the map entry together with its object. The id is captured by value because it
    // outlives this call, and the manager through a Ref that is tested, since the manager may be
    // gone before the element.
    element->onDestroyAction = [self, id] {
      if (self) self->_effects.erase(id);
    };
    _effects[id] = element;
  }
  element->time = now + setup.delta;
  engine::AudioSource* source = element->audioSource.Get();
  source->SetVolume(setup.volume);
  source->SetPitch(setup.pitch);
  if (setup.spacialParent) {
    // The element becomes a child of the parent and is destroyed with it; the next play of this id
    // then builds a new source.
    element->transform()->SetParent(setup.spacialParent, false);
    element->transform()->SetLocalPosition(engine::Vector3::Zero());
    source->SetMaxDistance(setup.spacialMaxDistance);
    source->SetSpatialBlend(1.0f);
    source->SetCustomRolloffCurve(CUSTOM_ROLLOFF);
  }
  // A loop becomes the source's own clip with the loop flag set, which PauseEffect and
  // UnPauseEffect require. One-shots do not set that flag here.
  if (setup.loop) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
  } else {
    source->PlayOneShot(clip);
  }
  return source;
}

// Matches the full id, not the bare name: an effect played with a key is found only by name and
// key joined, as Play built it.
SoundElement* SoundManager::FindEffect(const std::string& soundName) {
  auto it = _effects.find(soundName);
  return it != _effects.end() ? it->second.Get() : nullptr;
}

void SoundManager::PauseEffect(const std::string& soundName) {
  SoundElement* e = FindEffect(soundName);
  if (e && e->audioSource && e->audioSource->loop()) {
    e->audioSource->Pause();
  } else {
    engine::Log::Error("sound", "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + soundName);
  }
}

void SoundManager::UnPauseEffect(const std::string& soundName) {
  SoundElement* e = FindEffect(soundName);
  if (e && e->audioSource && e->audioSource->loop()) {
    e->audioSource->UnPause();
  } else {
    engine::Log::Error("sound", "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + soundName);
  }
}

void SoundManager::StopEffect(const std::string& soundName) {
  if (SoundElement* e = FindEffect(soundName); e && e->audioSource) {
    e->audioSource->Stop();
  } else {
    engine::Log::Error("sound", "[SOUNDMANAGER] EFFECT NOT FOUND " + soundName);
  }
}

engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& soundName) {
  if (SoundElement* e = FindEffect(soundName)) return e->audioSource.Get();
  engine::Log::Error("sound", "[SOUNDMANAGER] EFFECT NOT FOUND " + soundName);
  return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetEffectAudioClip(const std::string& soundName) const {
  return _rc ? _rc->Effect(soundName) : nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetMusicAudioClip(const std::string& soundName) const {
  return _rc ? _rc->Music(soundName) : nullptr;
}

bool SoundManager::CanMusic() const {
  return vtManager()->vtConfig.SoundMusic && vtManager()->dataManager->GetSoundMusic();
}

void SoundManager::PlayMusic(const std::string& musicName, float volume) {
  if (!CanMusic()) {
    // Only the latest request is kept; a second one made while music is off replaces the first.
    _pendingMusic = musicName;
    _pendingMusicVolume = volume;
    return;
  }
  _pendingMusic.clear();
  // The source is created on the first permitted request and reused by later tracks, so looping is
  // set once. It exists even if the clip lookup below fails, in which case a track already set is
  // left as it was.
  if (!_audioSourceMusics) {
    _audioSourceMusics =
        VtSceneObjectExtensions::AddChildObject<engine::AudioSource>(*gameObject(), "AudioSourceMusics");
    _audioSourceMusics->SetLoop(true);
  }
  std::shared_ptr<engine::AudioClip> clip = GetMusicAudioClip(musicName);
  if (!clip) {
    engine::Log::Error("sound", "[SOUNDMANAGER] MUSIC NOT FOUND " + musicName);
    return;
  }
  _audioSourceMusics->SetClip(clip);
  _audioSourceMusics->SetVolume(volume);
  _audioSourceMusics->Play();
}

const engine::AudioSource* SoundManager::musicSource() const { return _audioSourceMusics.Get(); }

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}

void SoundManager::UnPauseMusic() {
  // Checks the settings again, so ending a temporary pause does not bring back music that was
  // turned off in the meantime.
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}

// Only the clip is taken away; the source stays for the next PlayMusic.
void SoundManager::StopMusic() {
  if (_audioSourceMusics) _audioSourceMusics->SetClip(nullptr);
}

void SoundManager::CheckStartStopMusic() {
  if (!_audioSourceMusics) {
    // The copy matters: PlayMusic takes the name by reference and clears _pendingMusic before
    // looking up the clip, so passing the member itself would leave it searching for an empty
    // name. If music is still off, PlayMusic simply stores the request again.
    if (!_pendingMusic.empty()) PlayMusic(std::string(_pendingMusic), _pendingMusicVolume);
    return;
  }
  if (vtManager()->dataManager->GetSoundMusic()) {
    _audioSourceMusics->UnPause();
  } else {
    _audioSourceMusics->Pause();
  }
}

void SoundManager::Describe(engine::ComponentFields<SoundManager>& f) {
  f.Field("pfSoundElement", &SoundManager::pfSoundElement);
}

}  // namespace Vantor::Quillon
