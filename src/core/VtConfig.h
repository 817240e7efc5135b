#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/services/HouseAdSettings.h"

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
  // Advert units; an empty id leaves that kind unused.
  std::string AndroidInterstitial;
  std::string AndroidRewarded;
  std::string AndroidBanner;
  bool UseBanners = true;
  bool TransparentBannerBackground = false;
  float InterstitialInterval = 30.0f;
  bool rewardedResetDelay = true;
  // The advert network's key: a secret kept in settings, never logged.
  std::string sdkKey;
  // Opened in the browser from the settings screen; only http(s) addresses open.
  std::string privacyPolicyUrl;
  HouseAdSettings houseAds;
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
    f("AndroidInterstitial", AndroidInterstitial);
    f("AndroidRewarded", AndroidRewarded);
    f("AndroidBanner", AndroidBanner);
    f("UseBanners", UseBanners);
    f("TransparentBannerBackground", TransparentBannerBackground);
    f("InterstitialInterval", InterstitialInterval);
    f("rewardedResetDelay", rewardedResetDelay);
    f("sdkKey", sdkKey);
    f("privacyPolicyUrl", privacyPolicyUrl);
    f("houseAds", houseAds);
    f("gameVtId", gameVtId);
    f("analyticsUrl", analyticsUrl);
    f("requestDevMode", requestDevMode);
    f("MmpTenjin", MmpTenjin);
  }
};

}  // namespace Vantor::Quillon
