#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Vantor::Quillon {

// How the game's own advert network behaves: how often a load finds an advert, fails or is
// slow, how long its adverts run, and what each format pays (US dollars per impression).
struct HouseAdSettings {
  float fillRate = 0.95f;            // share of loads that find an advert
  float loadFailureRate = 0.05f;     // share of loads that fail outright
  float displayFailureRate = 0.02f;  // share of shows that fail
  float loadLatency = 1.0f;          // real seconds a load takes
  float interstitialSeconds = 3.0f;  // before the close button appears
  float rewardedSeconds = 5.0f;      // to watch for the reward
  float closeAfterSeconds = 4.0f;    // an advert left open closes itself this long after its countdown
  float bannerRefreshSeconds = 30.0f;
  std::string countryCode;
  // 0: drawn from the game's random source, so --seed repeats a run.
  uint64_t seed = 0;
  std::map<std::string, double> prices{{"INTER", 0.004}, {"REWARDED", 0.012}, {"BANNER", 0.00003}};

  template <class F>
  void JsonFields(F& f) {
    f("fillRate", fillRate);
    f("loadFailureRate", loadFailureRate);
    f("displayFailureRate", displayFailureRate);
    f("loadLatency", loadLatency);
    f("interstitialSeconds", interstitialSeconds);
    f("rewardedSeconds", rewardedSeconds);
    f("closeAfterSeconds", closeAfterSeconds);
    f("bannerRefreshSeconds", bannerRefreshSeconds);
    f("countryCode", countryCode);
    f("seed", seed);
    f("prices", prices);
  }
};

}  // namespace Vantor::Quillon
