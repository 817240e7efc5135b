#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/core/AResourcesManager.h"

namespace engine {
class AudioClip;
}

namespace Vantor::Quillon {

// The sound effects and music tracks, loaded by name from "Sounds/Effects" and "Sounds/Musics".
class SoundResourcesManager : public AResourcesManager {
 public:
  static constexpr int EXECUTION_ORDER = -15;

  std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;

  std::shared_ptr<engine::AudioClip> Effect(const std::string& name) const;
  std::shared_ptr<engine::AudioClip> Music(const std::string& name) const;

 protected:
  void Awake() override;
};

}  // namespace Vantor::Quillon
