/*
 * Plays a haptic preset unless vibration is switched off or the same id was played too recently.
 */
#include "src/services/VibrationManager.h"

#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "src/core/VtDataManager.h"

namespace Vantor::Quillon {

// The limits are strict: 0.66 itself gives medium and 0.33 gives light.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
  if (impact > 0.66f) {
    HeavyImpact(delta, key);
  } else if (impact > 0.33f) {
    MediumImpact(delta, key);
  } else {
    LightImpact(delta, key);
  }
}

void VibrationManager::Vibrate(Preset preset, const std::string& prefix, float delta, const std::string& key) {
  if (!vtManager()->vtConfig.Vibration || !vtManager()->dataManager->GetVibration()) return;
  const std::string id = prefix + key;
  const float now = engine::Time::GameTime();
  auto it = _vibrations.find(id);
  // With a delta of 0.1, a pulse at 5.0 blocks its id until 5.1; refused calls do not extend that.
  if (it != _vibrations.end() && now < it->second) return;
  _vibrations[id] = now + delta;
  engine::Haptics::Play(static_cast<int>(preset));
}

}  // namespace Vantor::Quillon
