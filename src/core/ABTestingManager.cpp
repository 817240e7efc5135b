/*
 * Draws one A/B sample for the installation, stores it through the data manager and answers
 * membership questions from it. GetPlayerSample drives the flow: on first use it draws a sample if
 * none is stored, reads the stored one back and caches it, so later calls need neither the store
 * nor the random source. The root manager and its data manager must exist before the sample is
 * asked for.
 */
#include "src/core/ABTestingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"

namespace Vantor::Quillon {

namespace {
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // With nothing but whitespace first is npos, and substr would throw on it.
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}
}  // namespace

void ABTestingManager::Start() {
  if (vtManager()->vtConfig.ABDebugLog) engine::Log::Info("kit", "[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  _sample = GetSample();
  const std::string& forced = vtManager()->vtConfig.ABForcedSample;
  // A forced sample replaces only the cached value; the stored draw stays as it was.
  if (VtManager::IsTestBuild() && !forced.empty()) _sample = ConvertSample(forced, false);
  return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
  auto it = _results.find(a);
  // The cache is keyed by the name as passed. With ABVersion 2, "blue" is compared as "2-blue".
  if (it == _results.end()) it = _results.emplace(a, GetPlayerSample() == ConvertSample(a, false)).first;
  return it->second;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& a) {
  const std::string sample = GetPlayerSample();
  const std::string version = std::to_string(vtManager()->vtConfig.ABVersion) + "-";
  // rfind from position 0 is a starts-with test: version 1 gives "1-", which "12-blue" does not
  // match.
  return sample.rfind(version, 0) == 0 && sample.find(a) != std::string::npos;
}

bool ABTestingManager::ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test) {
  for (const auto& s : abSamples) {
    if (s == test) return true;
  }
  return false;
}

bool ABTestingManager::IsSample() const { return vtManager()->dataManager->HasPlayerSample(); }

std::string ABTestingManager::GetSample() const { return vtManager()->dataManager->GetPlayerSample(); }

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
  VtDataManager& store = *vtManager()->dataManager;
  if (sample) {
    store.SetPlayerSample(*sample);
  } else if (store.HasPlayerSample()) {
    store.DeletePlayerSample();
  }
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
  if (allVersion) return Trim(sample);
  return std::to_string(vtManager()->vtConfig.ABVersion) + "-" + Trim(sample);
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  const auto& samples = vtManager()->vtConfig.ABSamples;
  std::vector<std::string> all;
  if (samples.empty()) return all;
  // The control group counts as a sample, so two configured names give three entries and
  // GetABPercent returns a third.
  all.push_back(ConvertSample("control", false));
  for (const auto& s : samples) all.push_back(ConvertSample(s, false));
  return all;
}

float ABTestingManager::GetABPercent() const {
  const auto n = GetABSamples().size();
  return n == 0 ? 0.0f : 1.0f / static_cast<float>(n);
}

void ABTestingManager::GenerateSample() {
  if (IsSample()) return;
  const std::vector<std::string> samples = GetABSamples();
  const float share = GetABPercent();
  const float r = engine::Random::Value();
  std::string selected;
  for (size_t i = 0; i < samples.size(); ++i) {
    // Compares r with growing shares: with three samples, r = 0.5 fails against 0.33 and passes
    // against 0.67, which picks the second.
    if (r < share * static_cast<float>(i + 1)) {
      selected = samples[i];
      break;
    }
  }
  SetSample(selected);
}

}  // namespace Vantor::Quillon
