#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// Assigns the installation, once and for good, to one sample of the current A/B experiment and
// answers whether the player is in a named sample. Answers are fixed for the run.
class ABTestingManager : public KitManager<ABTestingManager, &VtManager::abTestingManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
  static constexpr const char* PLAYER_SAMPLE = "VT_PLAYER_SAMPLE";

  std::string GetPlayerSample();
  bool IsPlayerSample(const std::string& a);
  bool IsPlayerSampleContains(const std::string& a);
  static bool ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test);
  bool IsSample() const;

 protected:
  void Start() override;

 private:
  std::string GetSample() const;
  // A present value is stored (the empty string too); no value deletes the stored one.
  void SetSample(const std::optional<std::string>& sample);
  std::string ConvertSample(const std::string& sample, bool allVersion) const;
  std::vector<std::string> GetABSamples() const;
  float GetABPercent() const;
  void GenerateSample();

  std::map<std::string, bool> _results;
  std::optional<std::string> _sample;
};

}  // namespace Vantor::Quillon
