/*
 * Declares the sound service that other code reaches through its manager slot. Callers start
 * effects with a PlayEffect overload and steer them later by id, while music has its own calls and
 * a single source. Effect sources stay in a map between plays, so the repeat guard and the reuse
 * of sources rest on the same entry.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "src/core/KitManager.h"

namespace engine {
class AudioSource;
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace Vantor::Quillon {

class SoundElement;
class SoundResourcesManager;

// Named sound effects on pooled sources with a per-id repeat guard, optional 3D placement, and
// one music track.
class SoundManager : public KitManager<SoundManager, &VtManager::soundManager> {
 public:
  static constexpr int EXECUTION_ORDER = -10;

  // Gathers the options of one play, so the overloads share a single path. The maximum distance is
  // read only when a parent is set.
  struct SoundEffectSetup {
    // Shortest game time between two plays of the same id; zero lets the next call through at
    // once.
    float delta = 0.03f;
    std::string key;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    engine::Transform* spacialParent = nullptr;
    float spacialMaxDistance = 10.0f;
  };

  // The template of a pooled effect source (an object with an AudioSource and a SoundElement).
  engine::Ref<engine::GameObject> pfSoundElement;

  static void Describe(engine::ComponentFields<SoundManager>& f);

  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                  engine::Transform* spacialParent, float spacialMaxDistance, bool loop,
                                  const std::string& key, float delta);
  // The overloads differ in argument count (eight, four, five and six), and the shorter ones fill
  // in pitch 1, no parent, distance 10 and no loop where these are left out.
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, const std::string& key, float delta);
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, const std::string& key,
                                  float delta);
  engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, bool loop,
                                  const std::string& key, float delta);
  void PauseEffect(const std::string& soundName);
  void UnPauseEffect(const std::string& soundName);
  void StopEffect(const std::string& soundName);
  engine::AudioSource* GetEffectAudioSource(const std::string& soundName);
  std::shared_ptr<engine::AudioClip> GetEffectAudioClip(const std::string& soundName) const;
  std::shared_ptr<engine::AudioClip> GetMusicAudioClip(const std::string& soundName) const;

  void PlayMusic(const std::string& musicName, float volume);
  void PauseMusic();
  void UnPauseMusic();
  void StopMusic();
  bool CanMusic() const;
  void CheckStartStopMusic();

  // Pooled sources by id (name + key), for inspection.
  int PooledCount() const { return static_cast<int>(_effects.size()); }

 protected:
  void Awake() override;

 private:
  engine::AudioSource* Play(const std::string& soundName, const SoundEffectSetup& setup);
  SoundElement* FindEffect(const std::string& soundName);

  engine::Ref<engine::AudioSource> _audioSourceMusics;
  // The Refs do not keep elements alive for certain use: one may test empty once its object is
  // destroyed, so check before dereferencing.
  std::map<std::string, engine::Ref<SoundElement>> _effects;
  engine::Ref<SoundResourcesManager> _rc;
};

}  // namespace Vantor::Quillon
