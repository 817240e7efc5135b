/*
 * Builds one session record from game results, named events, advert revenue and frame timings, and
 * hands it over as JSON when the session ends. Start fills in the device and game facts and opens
 * the first session; a pause or quit ends it, and a resume opens another. The hooks write into the
 * optional session inside _appData, which GetSession creates on demand, while _gameD points at the
 * open game in its list. SessionEnd must fill the totals and send before it drops the session,
 * since the report is written from _appData.
 */
#include "src/services/AnalyticsManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Json.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"
#include "src/services/RequestManager.h"

namespace Vantor::Quillon {

namespace {

// Halves go to the even neighbour (2.5 → 2, 3.5 → 4), whatever the floating-point mode.
int RoundHalfToEven(double value) {
  // Only an exact half needs the parity test: 2.5 has floor 2, which is even and stays, while 3.5
  // has floor 3, which is odd and becomes 4.
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = fraction > 0.5 ? floor + 1.0 : floor;
  if (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0) rounded = floor + 1.0;
  return static_cast<int>(rounded);
}

// Gives 0 when nothing has been measured, which also avoids dividing by zero.
int FramesPerSecond(int frames, double seconds) {
  return frames == 0 || seconds <= 0.0 ? 0 : RoundHalfToEven(frames / seconds);
}

}  // namespace

void AnalyticsManager::Start() {
  VtManager* root = vtManager();
  const RequestManager* requests = root->requestManager.Get();
  // Without a request manager an empty record stands in; binding it to a const reference keeps it
  // alive to the end of the function.
  const engine::DeviceInfo& device = requests ? requests->device() : engine::DeviceInfo{};
  _appData.device_key = device.deviceKey;
  _appData.device_advertising_id = root->dataManager ? root->dataManager->GetAdvertisingId() : "";
  _appData.device_model = device.model;
  _appData.device_os_version = device.operatingSystem;
  _appData.device_memory_size = device.memoryMegabytes;
  _appData.device_processor_count = device.processorCount;
  _appData.device_processor_frequency = device.processorFrequencyMegahertz;
  _appData.device_processor_type = device.processorType;
  _appData.game_key = root->vtConfig.gameVtId;
  _appData.game_version = device.applicationVersion;
  _appData.game_ab_testing = root->abTestingManager ? root->abTestingManager->GetPlayerSample() : "";
  _appData.sdk_version = SDK_VERSION;
  SessionStart();
  // From here on pauses and resumes are handled; before it, a resume would open a session ahead of
  // the device facts.
  _onStart = true;
}

// Calling this can start a session, so code that must not do so, such as OnGameFinished and
// SessionEnd, tests _appData.session first. The reference is good until SessionEnd drops the
// session.
AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
  if (!_appData.session) {
    SessionData& session = _appData.session.emplace();
    session.key = engine::DeviceInfo::NewGuid();
    _sessionPlaytime = engine::Time::GameTimeDouble();
    const RequestManager* requests = vtManager()->requestManager.Get();
    session.bundleID = requests ? requests->device().applicationId : "";
    session.mmp = vtManager()->vtConfig.MmpTenjin ? "TENJIN" : "";
    session.mediation = "APPLOVIN";
    session.installerName = requests ? requests->device().installerName : "";
  }
  _appData.session->tenjin.reset();  // the attribution service's record: none on this platform
  return *_appData.session;
}

void AnalyticsManager::SessionStart() {
  if (_appData.session) return;
  GetSession();
  DebugSession();
}

void AnalyticsManager::OnGameStarted(int level) {
  SessionData& session = GetSession();
  // A game still open is abandoned: it gets its playtime but keeps the status "START" and stays
  // counted in nb_start.
  if (_gameD >= 0) session.games[_gameD].playtime = GetPlaytime(_gamePlaytime);
  session.games.push_back(GameData{level, 0.0f, "START", 0});
  // An index is kept rather than a pointer, because growing the vector may move its elements.
  _gameD = static_cast<int>(session.games.size()) - 1;
  _gamePlaytime = engine::Time::GameTimeDouble();
  ++session.nb_start;
  DebugSession();
}

void AnalyticsManager::OnGameFinished(bool levelComplete, float score) {
  // A finish with no open game is ignored. SessionEnd also clears the index, so a result belongs
  // to the session in which its game started.
  if (_gameD < 0 || !_appData.session) return;
  SessionData& session = *_appData.session;
  GameData& game = session.games[_gameD];
  game.score = score;
  game.playtime = GetPlaytime(_gamePlaytime);
  // A finished game moves from nb_start to a result count, so nb_start holds the games left
  // without a result: three starts, one win and one loss leave 1.
  --session.nb_start;
  if (levelComplete) {
    game.status = "WIN";
    ++session.nb_win;
  } else {
    game.status = "LOSE";
    ++session.nb_lose;
  }
  _gameD = -1;
  DebugSession();
}

void AnalyticsManager::AddEvent(const std::string& name, int amount) {
  // A name not seen before starts from 0 in the map.
  GetSession().events[name] += amount;
  DebugSession();
}

void AnalyticsManager::AddCustomEvent(int n) {
  if (n >= 0 && n <= 15) AddEvent("custom_event_" + std::to_string(n), 1);
}

int AnalyticsManager::GetPlaytime(double since) {
  // A stamp of 12.5 read at 14.25 gives 1750.
  return static_cast<int>((engine::Time::GameTimeDouble() - since) * 1000.0);
}

// Frames and times are summed before dividing, not averaged as rates: 600 frames in 10 s and 30 in
// 1 s give 630 / 11, so 57, not 45.
int AnalyticsManager::GetFps() const { return FramesPerSecond(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime); }
int AnalyticsManager::GetFpsNoAds() const { return FramesPerSecond(_fpsNoAdsNb, _fpsNoAdsTime); }
int AnalyticsManager::GetFpsAds() const { return FramesPerSecond(_fpsAdsNb, _fpsAdsTime); }

bool AnalyticsManager::AdvertOnScreen() const {
  const AdsManager* ads = vtManager()->adsManager.Get();
  return ads && ads->IsInterstitialOrRewardedVisible();
}

void AnalyticsManager::Update() {
  // Unscaled time, because adverts set the time scale to 0 and their frames would otherwise last
  // no time.
  const double frame = engine::Time::UnscaledDeltaTime();
  if (_skipFrame) {
    _skipFrame = false;
    return;
  }
  // The first TIME_LOAD_NB measured frames go to loading and to neither frame rate; a skipped
  // frame does not use up one of them.
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += frame;
    ++_timeNb;
  } else if (AdvertOnScreen()) {
    _fpsAdsTime += frame;
    ++_fpsAdsNb;
  } else {
    _fpsNoAdsTime += frame;
    ++_fpsNoAdsNb;
  }
}

void AnalyticsManager::SessionEnd() {
  if (!_appData.session) return;
  VtManager* root = vtManager();
  SessionData& session = *_appData.session;
  // Read again, so that an identifier stored after Start still reaches the report.
  if (root->dataManager) _appData.device_advertising_id = root->dataManager->GetAdvertisingId();
  session.is_first = root->dataManager && root->IsFirstTimeAppLaunched();
  // No consent flow on this platform: never shown, status 0 (unknown).
  session.is_consent_flow_shown = false;
  session.consent_flow_status = 0;
  session.playtime = GetPlaytime(_sessionPlaytime);
  // These three are whole seconds, unlike playtime, which is in milliseconds: 1.6 becomes 2 and
  // 2.5 also becomes 2.
  session.time_load = RoundHalfToEven(_timeLoad);
  session.time_ads = RoundHalfToEven(_fpsAdsTime);
  session.time_no_ads = RoundHalfToEven(_fpsNoAdsTime);
  session.fps = GetFps();
  session.fps_ads = GetFpsAds();
  session.fps_no_ads = GetFpsNoAds();
  session.app_tracking_status = "";
  session.push_notif_status = "";
  // A playtime of 0 marks a last game that is still open; it gets its time so far.
  if (!session.games.empty() && session.games.back().playtime == 0) {
    session.games.back().playtime = GetPlaytime(_gamePlaytime);
  }
  SendReport();
  DebugSession();
  // Dropped only after SendReport has written it out. The game index goes with it, since it would
  // point into a list that no longer exists.
  _appData.session.reset();
  _gameD = -1;
}

void AnalyticsManager::SendReport() {
  VtManager* root = vtManager();
  RequestManager* requests = root->requestManager.Get();
  // This check comes before Keep, so reports do not pile up when there is nowhere to send them.
  if (!requests || !requests->HasServer() || !root->dataManager) return;  // no server: nothing is sent or kept
  if (!root->dataManager->GetGdprAnalytics()) {
    requests->DebugLog("no consent to analytics: the session report is not sent");
    return;
  }
  // Kept first, so that a report is lost neither to a failed send nor to a kill before the answer.
  SessionReports::Keep(*root->dataManager, engine::Json::Write(_appData));
  _reports.SendKept(*root->dataManager, *requests, GetUrlEmpty("session"));
}

// For "session" the request manager is asked for "analytics/session"; without one the result is
// empty.
std::string AnalyticsManager::GetUrlEmpty(const std::string& path) const {
  const RequestManager* requests = vtManager()->requestManager.Get();
  return requests ? requests->GetUrlEmpty("analytics/" + path) : "";
}

void AnalyticsManager::DebugSession() const {
  if (SHOW_DEBUG && _appData.session)
    engine::Log::Info("analytics", "DebugSession " + engine::Json::Write(*_appData.session));
}

// Each resume starts a session with a new key and empty lists, rather than continuing the one the
// pause ended.
void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_onStart) return;
  if (paused) {
    SessionEnd();
  } else {
    SessionStart();
    _skipFrame = true;
  }
}

void AnalyticsManager::OnApplicationQuit() {
  KitManager::OnApplicationQuit();
  // Does nothing if a pause has already ended the session. FinishPending follows, so that it comes
  // after the last report has been handed over.
  SessionEnd();
  if (RequestManager* requests = vtManager()->requestManager.Get()) requests->FinishPending();
}

void AnalyticsManager::LogEvent(const std::string& name, std::vector<EventParameter> parameters) {
  _events.push_back(name);
  _parameters.push_back(std::move(parameters));
  engine::Log::Info("analytics", "event " + name);
}

}  // namespace Vantor::Quillon
