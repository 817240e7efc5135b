/*
 * Runs the kit against a loopback games server and checks its session reports: what a pause or a
 * quit sends, what stays in the store when the server does not take it, and when that goes out
 * again. Frames have fixed lengths, so times and rates in a report can be worked out by hand. A
 * relaunch starts a new run on the same data directory, which is how a test sees what outlives a
 * run. Requests are read back from the server as JSON.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Json.h"
#include "tests/services/LoopbackServer.h"
#include "tests/spine/KitFixture.h"

using namespace Vantor::Quillon;
using damworks_test::LoopbackServer;

namespace {

// The kit with a games server: session reports go through the request manager to a loopback
// server started by the test.
class AnalyticsTest : public damworks_test::KitTest {
 protected:
  // A new run on the same data directory, sending to url.
  void RelaunchWith(const std::string& url) {
    // A launch takes its settings from config; the run under way reads vt->vtConfig, which later
    // tests change to switch servers without a restart.
    config.analyticsUrl = url;
    Relaunch();
  }
  // Lets the reports on their way reach the server (bounded, as quitting does).
  void Deliver() { engine->GetSystem<engine::WebRequests>()->FinishWithin(5.0); }
  void Pause() {
    engine->SetPaused(true);
    Deliver();
  }
  void Resume() { engine->SetPaused(false); }

  static std::vector<AnalyticsAppData> Reports(const LoopbackServer& server) {
    std::vector<AnalyticsAppData> reports;
    for (const std::string& request : server.Requests()) {
      AnalyticsAppData report;
      std::string error;
      // A body that fails to parse marks the test as failed but is still added, so that index i
      // here stays request i of the server.
      EXPECT_TRUE(engine::Json::Read(LoopbackServer::Body(request), report, error)) << error;
      reports.push_back(std::move(report));
    }
    return reports;
  }
  std::vector<int> Kept() const { return SessionReports::Kept(*kitStore); }
};

TEST_F(AnalyticsTest, ReportsAtPauseAndQuitCarryTheDeviceTheGamesAndTheEvents) {
  LoopbackServer server;
  config.gameVtId = "damworks-test";
  RelaunchWith(server.Url("/v"));
  engine->StepFrames(10);
  vt->OnGameStarted(4);
  engine->StepFrames(50);  // one second of game time
  vt->OnGameFinished(true, 0.0f);
  vt->OnGameStarted(5);
  engine->StepFrames(25);
  analytics->AddCustomEvent(3);
  analytics->AddCustomEvent(16);  // outside 0..15: nothing
  analytics->AddEvent("rewarded_show", 2);
  Pause();

  // The game open across the pause ends with that session; its finish after the resume is ignored.
  Resume();
  engine->StepFrames(5);
  vt->OnGameFinished(false, 0.0f);
  Stop();

  ASSERT_EQ(server.RequestCount(), 2u);
  const std::string request = server.Requests()[0];
  EXPECT_EQ(request.rfind("POST /v6/analytics/session HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
  const std::vector<AnalyticsAppData> reports = Reports(server);
  const AnalyticsAppData& first = reports[0];
  EXPECT_TRUE(engine::DeviceInfo::IsGuid(first.device_key));
  EXPECT_EQ(first.device_platform, 2);
  EXPECT_EQ(first.game_key, "damworks-test");
  EXPECT_EQ(first.sdk_version, "1.47.1");
  EXPECT_GT(first.device_processor_count, 0);
  EXPECT_GT(first.device_memory_size, 0);
  ASSERT_TRUE(first.session);
  const AnalyticsSessionData& s = *first.session;
  EXPECT_TRUE(engine::DeviceInfo::IsGuid(s.key));
  EXPECT_TRUE(s.is_first);
  EXPECT_EQ(s.mediation, "APPLOVIN");
  EXPECT_EQ(s.mmp, "");
  EXPECT_FALSE(s.tenjin);
  // nb_start counts the games still open when the report is made: level 4 has moved on to nb_win,
  // so level 5 alone is left.
  EXPECT_EQ(s.nb_start, 1);
  EXPECT_EQ(s.nb_win, 1);
  EXPECT_EQ(s.nb_lose, 0);
  // Playtime is in milliseconds: 10 + 50 + 25 frames of 20 ms make 1700, and the tolerance of 25
  // allows for one frame more or less.
  EXPECT_NEAR(s.playtime, 1700, 25);
  EXPECT_EQ(s.events, (std::map<std::string, int>{{"custom_event_3", 1}, {"rewarded_show", 2}}));
  ASSERT_EQ(s.games.size(), 2u);
  EXPECT_EQ(s.games[0].level, 4);
  EXPECT_EQ(s.games[0].status, "WIN");
  EXPECT_NEAR(s.games[0].playtime, 1000, 25);
  EXPECT_EQ(s.games[1].level, 5);
  EXPECT_EQ(s.games[1].status, "START");  // still open: its playtime so far
  EXPECT_NEAR(s.games[1].playtime, 500, 25);

  const AnalyticsAppData& second = reports[1];
  EXPECT_EQ(second.device_key, first.device_key);
  ASSERT_TRUE(second.session);
  EXPECT_NE(second.session->key, s.key);
  EXPECT_TRUE(second.session->games.empty());
  EXPECT_EQ(second.session->nb_start, 0);
  EXPECT_EQ(second.session->nb_lose, 0);
  EXPECT_TRUE(second.session->events.empty());

  // The store is read through a running kit, so a new run is started to see that both reports were
  // taken and none kept.
  Launch();
  EXPECT_TRUE(Kept().empty());
}

TEST_F(AnalyticsTest, TwoStartsWithoutAFinishLeaveTheFirstOpenWithItsPlaytime) {
  LoopbackServer server;
  RelaunchWith(server.Url("/v"));
  engine->StepFrames(1);
  analytics->OnGameStarted(1);
  engine->StepFrames(50);
  analytics->OnGameStarted(1);
  engine->StepFrames(10);
  Pause();
  const std::vector<AnalyticsAppData> reports = Reports(server);
  ASSERT_EQ(reports.size(), 1u);
  const AnalyticsSessionData& s = *reports[0].session;
  EXPECT_EQ(s.nb_start, 2);
  ASSERT_EQ(s.games.size(), 2u);
  EXPECT_EQ(s.games[0].status, "START");
  // The second start stops the clock of the first game: 50 frames of 20 ms make 1000, without the
  // 200 of the game after it.
  EXPECT_NEAR(s.games[0].playtime, 1000, 25);
  EXPECT_EQ(s.games[1].status, "START");
  EXPECT_NEAR(s.games[1].playtime, 200, 25);
}

TEST_F(AnalyticsTest, FrameTimesAndRatesRoundHalvesToEvenAndAreZeroWithoutFrames) {
  struct Case {
    int playFrames;  // of half a second, after the ten loading frames
    int timeNoAds;
    int fps;
  };
  // Five frames make 2.5 s, reported as 2, and seven make 3.5 s, reported as 4; rounding halves up
  // would give 3 for the first, cutting off would give 3 for the second. The rate is 2 in both, 5
  // / 2.5 and 7 / 3.5, and with no frames it is 0 instead of a division by zero.
  for (const Case c : {Case{0, 0, 0}, Case{5, 2, 2}, Case{7, 4, 2}}) {
    SCOPED_TRACE(c.playFrames);
    LoopbackServer server;
    RelaunchWith(server.Url("/v"));
    engine->StepFrames(10, 0.1f);
    engine->StepFrames(c.playFrames, 0.5f);
    Pause();
    const std::vector<AnalyticsAppData> reports = Reports(server);
    ASSERT_EQ(reports.size(), 1u);
    const AnalyticsSessionData& s = *reports[0].session;
    EXPECT_EQ(s.time_load, 1);
    EXPECT_EQ(s.time_no_ads, c.timeNoAds);
    EXPECT_EQ(s.time_ads, 0);
    EXPECT_EQ(s.fps, c.fps);
    EXPECT_EQ(s.fps_no_ads, c.fps);
    EXPECT_EQ(s.fps_ads, 0);
  }
}

TEST_F(AnalyticsTest, TheFirstFrameAfterAResumeIsLeftOutOfTheMeasurements) {
  LoopbackServer server;
  RelaunchWith(server.Url("/v"));
  engine->StepFrames(10, 0.1f);
  engine->StepFrames(4, 0.5f);
  Pause();
  Resume();
  engine->Frame(30.0f);  // a platform that counts the time in the background as this frame
  engine->StepFrames(2, 0.5f);
  Pause();
  const std::vector<AnalyticsAppData> reports = Reports(server);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].session->time_no_ads, 2);
  EXPECT_EQ(reports[1].session->time_no_ads, 3);  // measured since start-up
  // Six frames over 3 s, since the frame count too runs on from start-up; with the 30 s frame
  // included the rate would round to 0.
  EXPECT_EQ(reports[1].session->fps_no_ads, 2);
}

TEST_F(AnalyticsTest, AReportTheServerDidNotTakeIsKeptAcrossARestartAndArrivesOnce) {
  RelaunchWith("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/v");
  engine->StepFrames(10);
  Pause();  // no server
  EXPECT_EQ(Kept(), (std::vector<int>{1}));

  LoopbackServer failing(LoopbackServer::Answer::ServerError);
  vt->vtConfig.analyticsUrl = failing.Url("/v");
  Resume();
  engine->StepFrames(10);
  Pause();
  EXPECT_EQ(failing.RequestCount(), 2u);  // the kept one again, and the new one
  EXPECT_EQ(Kept(), (std::vector<int>{1, 2}));

  LoopbackServer garbage(LoopbackServer::Answer::Garbage);
  vt->vtConfig.analyticsUrl = garbage.Url("/v");
  Resume();
  engine->StepFrames(10);
  Stop();  // quit: a third report, kept like the others
  EXPECT_EQ(garbage.RequestCount(), 3u);

  LoopbackServer server;
  RelaunchWith(server.Url("/v"));
  EXPECT_EQ(Kept(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(server.RequestCount(), 0u);  // kept reports go out at the next session end
  engine->StepFrames(10);
  Pause();
  EXPECT_EQ(server.RequestCount(), 4u);
  EXPECT_TRUE(Kept().empty());

  RelaunchWith(server.Url("/v"));
  engine->StepFrames(10);
  Pause();
  const std::vector<AnalyticsAppData> reports = Reports(server);
  ASSERT_EQ(reports.size(), 5u);  // this pause's alone (quitting while paused has no session): nothing twice
  // A report sent again would carry the same session key, so five different keys in five reports
  // mean that each session arrived once.
  std::set<std::string> keys;
  for (const AnalyticsAppData& report : reports) keys.insert(report.session->key);
  EXPECT_EQ(keys.size(), 5u);
}

TEST_F(AnalyticsTest, AServerThatNeverAnswersHoldsNoFrameAndTheReportStaysKept) {
  LoopbackServer silent(LoopbackServer::Answer::Silent);
  RelaunchWith(silent.Url("/v"));
  engine->StepFrames(10);
  // Pausing directly skips the wait for delivery, which against this server would last its whole
  // five seconds.
  engine->SetPaused(true);
  Resume();
  const long frames = engine::Time::FrameCount();
  engine->StepFrames(20);
  EXPECT_EQ(engine::Time::FrameCount(), frames + 20);
  EXPECT_EQ(engine->GetSystem<engine::WebRequests>()->PendingCount(), 1);
  Stop();  // gives up on both reports after the quit's bound

  RelaunchWith("");
  EXPECT_EQ(Kept(), (std::vector<int>{1, 2}));
}

TEST_F(AnalyticsTest, KeptReportsAreBoundedToTheNewestWithALogLine) {
  std::vector<std::string> warnings;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  // Reports are numbered from 1, so two more than the maximum push out numbers 1 and 2. Number 3
  // is then the oldest, a dropped number reads as empty, and each drop logs one warning.
  for (int i = 1; i <= SessionReports::MAXIMUM_KEPT + 2; ++i)
    SessionReports::Keep(*kitStore, "{\"n\":" + std::to_string(i) + "}");
  engine::Log::RemoveSink(sink);
  const std::vector<int> kept = Kept();
  ASSERT_EQ(kept.size(), static_cast<size_t>(SessionReports::MAXIMUM_KEPT));
  EXPECT_EQ(kept.front(), 3);
  EXPECT_EQ(SessionReports::Report(*kitStore, 3), "{\"n\":3}");
  EXPECT_EQ(SessionReports::Report(*kitStore, 1), "");
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnalyticsTest, WithoutAServerOrWithoutConsentNothingIsSentOrKept) {
  LoopbackServer server;
  struct Case {
    std::string url;
    bool consent;
  };
  for (const Case& c : {Case{"", true}, Case{server.Url("/v"), false}}) {
    SCOPED_TRACE(c.url);
    RelaunchWith(c.url);
    // The consent lives in the store, so it is set after the relaunch and before the pause that
    // would make the report.
    kitStore->SetGdprAnalytics(c.consent);
    engine->StepFrames(10);
    Pause();
    EXPECT_TRUE(Kept().empty());
  }
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AnalyticsTest, TheServerAddressComesFromTheCommandLineTheDevelopmentSwitchOrTheConfiguration) {
  struct Case {
    std::optional<std::string> commandLine;
    bool devMode;
    std::string expected;
  };
  const std::string configured = "https://games.example/v";
  // The command line wins over the development switch, and the switch over the configuration. An
  // empty command line address still counts as given and leaves no server, while nullopt means
  // none was given.
  for (const Case& c : {Case{std::nullopt, false, configured}, Case{std::nullopt, true, RequestManager::URL_DEV},
                        Case{"http://127.0.0.1:9/v", true, "http://127.0.0.1:9/v"}, Case{"", false, ""}}) {
    RequestManager::OverrideBaseUrl(c.commandLine);
    vt->vtConfig.analyticsUrl = configured;
    vt->vtConfig.requestDevMode = c.devMode;
    EXPECT_EQ(requests->BaseUrl(), c.expected);
    // The configured base ends in /v, and the 6 joined to it makes the path /v6/analytics/session;
    // with an empty base the result is empty rather than a bare path.
    EXPECT_EQ(requests->GetUrlEmpty("analytics/session"), c.expected.empty() ? "" : c.expected + "6/analytics/session");
  }
  // The override is static and would otherwise carry over into the tests that follow.
  RequestManager::OverrideBaseUrl(std::nullopt);
}

TEST_F(AnalyticsTest, QueryValuesArePercentEncodedAndIdentifiersAreLoggedOnlyWithRequestLogging) {
  LoopbackServer server;
  config.gameVtId = "a&b=c d";
  RelaunchWith(server.Url("/v"));
  // Left as they are, the & and = in the game key would start a parameter of their own: a&b=c d
  // has to arrive as a%26b%3Dc%20d.
  EXPECT_EQ(requests->GetUrl("ads/x").rfind(server.Url("/v6/ads/x?&game_key=a%26b%3Dc%20d&game_version="), 0), 0u);

  std::vector<std::string> lines;
  const int sink =
      engine::Log::AddSink([&](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  auto mentionsTheDevice = [&] {
    for (const std::string& line : lines) {
      if (line.find(requests->GetDeviceKey()) != std::string::npos) return true;
    }
    return false;
  };
  vt->vtConfig.activeLogs = 0;
  engine->StepFrames(10);
  Pause();
  EXPECT_FALSE(mentionsTheDevice());
  vt->vtConfig.activeLogs = VtConfig::LOG_REQUESTS;
  Resume();
  Pause();
  EXPECT_TRUE(mentionsTheDevice());
  engine::Log::RemoveSink(sink);
  // Both sessions did send a report, so the quiet first half was not for want of a request.
  EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
