#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor::Quillon {

// The kit's configuration, an asset ("Config/VtConfig") referenced by the root manager template.
struct VtConfig {
  // Log categories as bit flags.
  enum LogCategory : uint32_t { LOG_RESOURCES = 1, LOG_REQUESTS = 2, LOG_ADS = 4 };

  uint32_t activeLogs = LOG_RESOURCES | LOG_REQUESTS | LOG_ADS;
  bool ABDebugLog = true;
  uint32_t ABVersion = 1;
  std::vector<std::string> ABSamples;
  std::string ABForcedSample;
  // Features this game has.
  bool SoundEffect = true;
  bool SoundMusic = true;
  bool Vibration = true;
  // Advert units; empty means adverts are not configured.
  std::string rewardedAdUnit;
  std::string interstitialAdUnit;
  std::string bannerAdUnit;
  float interstitialInterval = 30.0f;
  bool rewardedResetDelay = true;
  // The analytics server's game key, a setting rather than a built-in secret.
  std::string gameKey;

  template <class F>
  void JsonFields(F& f) {
    f("activeLogs", activeLogs);
    f("ABDebugLog", ABDebugLog);
    f("ABVersion", ABVersion);
    f("ABSamples", ABSamples);
    f("ABForcedSample", ABForcedSample);
    f("SoundEffect", SoundEffect);
    f("SoundMusic", SoundMusic);
    f("Vibration", Vibration);
    f("rewardedAdUnit", rewardedAdUnit);
    f("interstitialAdUnit", interstitialAdUnit);
    f("bannerAdUnit", bannerAdUnit);
    f("interstitialInterval", interstitialInterval);
    f("rewardedResetDelay", rewardedResetDelay);
    f("gameKey", gameKey);
  }
};

}  // namespace Vantor::Quillon
