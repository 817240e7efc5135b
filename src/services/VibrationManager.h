/*
 * Offers one call per haptic preset and sends them all into a single private Vibrate. Each call
 * supplies its own preset and text prefix, while the caller chooses the repeat delay and the key.
 * SmartImpact takes a strength instead of a fixed preset.
 */
#pragma once

#include <map>
#include <string>

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// Haptic presets with a per-id repeat guard, played through the engine's haptics.
class VibrationManager : public KitManager<VibrationManager, &VtManager::vibrationManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;

  // The haptics library's preset numbers.
  enum class Preset {
    // The values are written out so that reordering or inserting entries cannot shift the numbers
    // of the others.
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8
  };

  // The prefix keeps presets apart when callers reuse a key: Success and Warning with key "door"
  // pass "Success-" and "Warning-" beside it.
  void Selection(float delta, const std::string& key) { Vibrate(Preset::Selection, "Selection-", delta, key); }
  void Success(float delta, const std::string& key) { Vibrate(Preset::Success, "Success-", delta, key); }
  void Warning(float delta, const std::string& key) { Vibrate(Preset::Warning, "Warning-", delta, key); }
  void Failure(float delta, const std::string& key) { Vibrate(Preset::Failure, "Failure-", delta, key); }
  void LightImpact(float delta, const std::string& key) { Vibrate(Preset::LightImpact, "LightImpact-", delta, key); }
  void MediumImpact(float delta, const std::string& key) { Vibrate(Preset::MediumImpact, "MediumImpact-", delta, key); }
  void HeavyImpact(float delta, const std::string& key) { Vibrate(Preset::HeavyImpact, "HeavyImpact-", delta, key); }
  void RigidImpact(float delta, const std::string& key) { Vibrate(Preset::RigidImpact, "RigidImpact-", delta, key); }
  void SoftImpact(float delta, const std::string& key) { Vibrate(Preset::SoftImpact, "SoftImpact-", delta, key); }
  // Heavy above 0.66, medium above 0.33, light otherwise.
  void SmartImpact(float impact, float delta, const std::string& key);

 private:
  // Private, so outside callers cannot pair a preset with another preset's prefix.
  void Vibrate(Preset preset, const std::string& prefix, float delta, const std::string& key);

  std::map<std::string, float> _vibrations;
};

}  // namespace Vantor::Quillon
