/*
 * Loads both clip tables in Awake and answers lookups by name from them, so the tables are empty
 * until Awake has run.
 */
#include "src/services/SoundResourcesManager.h"

#include "engine/audio/AudioClip.h"

namespace Vantor::Quillon {

void SoundResourcesManager::Awake() {
  AResourcesManager::Awake();
  effects = LoadDictionary<engine::AudioClip>("Sounds/Effects");
  musics = LoadDictionary<engine::AudioClip>("Sounds/Musics");
}

namespace {
// Uses find because operator[] would insert an entry on a miss and cannot be called on a const
// map.
std::shared_ptr<engine::AudioClip> Find(const std::map<std::string, std::shared_ptr<engine::AudioClip>>& clips,
                                        const std::string& name) {
  auto it = clips.find(name);
  return it != clips.end() ? it->second : nullptr;
}
}  // namespace

std::shared_ptr<engine::AudioClip> SoundResourcesManager::Effect(const std::string& name) const {
  return Find(effects, name);
}

std::shared_ptr<engine::AudioClip> SoundResourcesManager::Music(const std::string& name) const {
  return Find(musics, name);
}

}  // namespace Vantor::Quillon
