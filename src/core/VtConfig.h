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
  // The game's key on the maker's games server.
  std::string gameVtId;
  // The games server's base address (https, ending in "/v"); empty: no session reports are sent.
  std::string analyticsUrl;
  // Requests go to the development server on this machine instead.
  bool requestDevMode = false;
  // The attribution service the session report names; this platform has none.
  bool MmpTenjin = false;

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
    f("gameVtId", gameVtId);
    f("analyticsUrl", analyticsUrl);
    f("requestDevMode", requestDevMode);
    f("MmpTenjin", MmpTenjin);
  }
};

}  // namespace Vantor::Quillon
