#pragma once

#include <string>
#include <vector>

#include "src/core/KitManager.h"
#include "src/services/AnalyticsRecords.h"
#include "src/services/SessionReports.h"

namespace Vantor::Quillon {

// The kit's analytics: named events for the analytics service, and the session report sent to
// the maker's server at every pause and at quit (device facts, games started, won and lost,
// advert events and revenue, frame rates). Reports the server does not accept are kept and sent
// again at later session ends.
class AnalyticsManager : public KitManager<AnalyticsManager, &VtManager::analyticsManager> {
 public:
  using AppData = AnalyticsAppData;
  using SessionData = AnalyticsSessionData;
  using GameData = AnalyticsGameData;
  using AdRevenueData = AnalyticsRevenueData;
  static constexpr int EXECUTION_ORDER = -15;
  static constexpr const char* SDK_VERSION = "1.47.1";
  // Frames of the run counted as loading rather than play.
  static constexpr int TIME_LOAD_NB = 10;
  // Logs the session as JSON at every change (for developers).
  static inline bool SHOW_DEBUG = false;

  // The running session, created when there is none.
  SessionData& GetSession();
  void SessionStart();
  // Sends the session's report and drops the session; nothing when there is none. Without the
  // player's consent to analytics the report is neither sent nor kept.
  void SessionEnd();
  bool HasSession() const { return _appData.session.has_value(); }
  const AppData& appData() const { return _appData; }

  // The game's hooks, through the root manager.
  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);

  void AddEvent(const std::string& name, int amount);
  // Counts "custom_event_<n>" for n from 0 to 15; other values are ignored.
  void AddCustomEvent(int n);
  // The advert manager's events.
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }

  // Milliseconds of game time since the game-time stamp since, truncated.
  static int GetPlaytime(double since);
  int GetFps() const;
  int GetFpsNoAds() const;
  int GetFpsAds() const;
  std::string GetUrlEmpty(const std::string& path) const;
  void DebugSession() const;

  // An event for the analytics service (not part of the session report).
  void LogEvent(const std::string& name);
  const std::vector<std::string>& LoggedEvents() const { return _events; }

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool AdvertOnScreen() const;
  // Keeps this session's report and sends it with the reports kept before it.
  void SendReport();

  bool _onStart = false;
  AppData _appData;
  int _gameD = -1;  // index of the open game in the session's games, -1 for none
  double _gamePlaytime = 0.0;
  double _sessionPlaytime = 0.0;
  double _timeLoad = 0.0;
  int _timeNb = 0;
  double _fpsNoAdsTime = 0.0;
  int _fpsNoAdsNb = 0;
  double _fpsAdsTime = 0.0;
  int _fpsAdsNb = 0;
  // The first frame after a resume is left out of the measurements: the platform may count the
  // time in the background as its duration.
  bool _skipFrame = false;
  SessionReports _reports;
  std::vector<std::string> _events;
};

}  // namespace Vantor::Quillon
