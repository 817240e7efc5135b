#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// The kit's analytics: named events, the game start/finish hooks, and the running session's
// advert counters and revenue records.
class AnalyticsManager : public KitManager<AnalyticsManager, &VtManager::analyticsManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;

  // One paid advert impression, members in the order the report writes them.
  struct AdRevenueData {
    float revenue = 0.0f;
    std::string country_code;
    std::string network_name;
    std::string ad_unit_id;
    std::string network_placement;
    std::string placement;
    std::string creative_id;
  };
  struct SessionData {
    std::map<std::string, int> events;
    std::vector<AdRevenueData> ads_interstitial;
    std::vector<AdRevenueData> ads_rewarded;
    std::vector<AdRevenueData> ads_banner;
  };
  using EventParameter = std::pair<std::string, std::variant<std::string, double>>;

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);
  void LogEvent(const std::string& name, std::vector<EventParameter> parameters = {});
  const std::vector<std::string>& LoggedEvents() const { return _events; }
  // The parameters of each logged event, in the same order.
  const std::vector<std::vector<EventParameter>>& LoggedParameters() const { return _parameters; }

  SessionData& GetSession() { return _session; }
  void AddEvent(const std::string& name, int amount);
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }

 private:
  std::vector<std::string> _events;
  std::vector<std::vector<EventParameter>> _parameters;
  SessionData _session;
  int _level = 0;
};

}  // namespace Vantor::Quillon
