#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::Quillon {

// The session report sent to the maker's server. Members are written in the order listed, by
// these names, which the server reads.

// One game of a session.
struct AnalyticsGameData {
  int level = 0;
  float score = 0.0f;
  std::string status = "START";  // then "WIN" or "LOSE"
  int playtime = 0;              // milliseconds of game time from its start to its finish

  template <class F>
  void JsonFields(F& f) {
    f("level", level);
    f("score", score);
    f("status", status);
    f("playtime", playtime);
  }
};

// One paid advert impression, as the advert provider reports it.
struct AnalyticsRevenueData {
  float revenue = 0.0f;
  std::string country_code;
  std::string network_name;
  std::string ad_unit_id;
  std::string network_placement;
  std::string placement;
  std::string creative_id;

  template <class F>
  void JsonFields(F& f) {
    f("revenue", revenue);
    f("country_code", country_code);
    f("network_name", network_name);
    f("ad_unit_id", ad_unit_id);
    f("network_placement", network_placement);
    f("placement", placement);
    f("creative_id", creative_id);
  }
};

struct AnalyticsSessionData {
  std::string key;
  bool is_first = false;
  bool is_consent_flow_shown = false;
  int consent_flow_status = 0;
  int nb_start = 0;
  int nb_win = 0;
  int nb_lose = 0;
  int playtime = 0;
  int time_load = 0;
  int time_no_ads = 0;
  int time_ads = 0;
  int fps = 0;
  int fps_no_ads = 0;
  int fps_ads = 0;
  std::string app_tracking_status;
  std::string push_notif_status;
  // The attribution service's record; this platform has no attribution service.
  std::optional<std::map<std::string, std::string>> tenjin;
  std::string bundleID;
  std::string mmp;
  std::string mediation;
  std::string installerName;
  std::map<std::string, int> events;
  std::vector<AnalyticsGameData> games;
  std::vector<AnalyticsRevenueData> ads_interstitial;
  std::vector<AnalyticsRevenueData> ads_rewarded;
  std::vector<AnalyticsRevenueData> ads_banner;

  template <class F>
  void JsonFields(F& f) {
    f("key", key);
    f("is_first", is_first);
    f("is_consent_flow_shown", is_consent_flow_shown);
    f("consent_flow_status", consent_flow_status);
    f("nb_start", nb_start);
    f("nb_win", nb_win);
    f("nb_lose", nb_lose);
    f("playtime", playtime);
    f("time_load", time_load);
    f("time_no_ads", time_no_ads);
    f("time_ads", time_ads);
    f("fps", fps);
    f("fps_no_ads", fps_no_ads);
    f("fps_ads", fps_ads);
    f("app_tracking_status", app_tracking_status);
    f("push_notif_status", push_notif_status);
    f("tenjin", tenjin);
    f("bundleID", bundleID);
    f("mmp", mmp);
    f("mediation", mediation);
    f("installerName", installerName);
    f("events", events);
    f("games", games);
    f("ads_interstitial", ads_interstitial);
    f("ads_rewarded", ads_rewarded);
    f("ads_banner", ads_banner);
  }
};

// The body of every session report.
struct AnalyticsAppData {
  std::string device_key;
  int device_platform = 2;  // the server's code for Android, the platform this kit reports as
  std::string device_advertising_id;
  std::string device_model;
  std::string device_os_version;
  int device_memory_size = 0;
  int device_processor_count = 0;
  int device_processor_frequency = 0;
  std::string device_processor_type;
  std::string game_key;
  std::string game_version;
  std::string game_ab_testing;
  std::string sdk_version;
  std::optional<AnalyticsSessionData> session;

  template <class F>
  void JsonFields(F& f) {
    f("device_key", device_key);
    f("device_platform", device_platform);
    f("device_advertising_id", device_advertising_id);
    f("device_model", device_model);
    f("device_os_version", device_os_version);
    f("device_memory_size", device_memory_size);
    f("device_processor_count", device_processor_count);
    f("device_processor_frequency", device_processor_frequency);
    f("device_processor_type", device_processor_type);
    f("game_key", game_key);
    f("game_version", game_version);
    f("game_ab_testing", game_ab_testing);
    f("sdk_version", sdk_version);
    f("session", session);
  }
};

}  // namespace Vantor::Quillon
