/*
 * Sends real requests over the loopback interface, and checks the address helpers as plain tables.
 * A test sends a request, steps engine frames by hand and reads back what the completion recorded:
 * the response and the frame on which it ran. Comparing those frame numbers shows that a
 * completion comes after the frame of the send and that two do not share a frame. The loopback
 * server shows the other side, the requests as they arrived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Url.h"
#include "engine/services/WebRequests.h"
#include "tests/services/LoopbackServer.h"

using namespace engine;
using damworks_test::LoopbackServer;

namespace {

// Steps frames until done() or a generous real-time limit (the network is real, the frames are not).
template <class F>
void StepUntil(Engine& engine, F done) {
  // Giving up at the limit is silent, so a caller has to assert its condition again afterwards.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    engine.Frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The one response a request came back with.
struct Outcome {
  std::optional<WebResponse> response;
  long frame = -1;
  WebRequests::Completion Record() {
    // The callback writes through this, so an Outcome has to stay at the same address until its
    // completion has run.
    return [this](const WebResponse& r) {
      response = r;
      frame = Time::FrameCount();
    };
  }
  bool Done() const { return response.has_value(); }
};

TEST(WebRequestsTest, APostArrivesWithItsBodyAndHeaderAndCompletesOnALaterFrame) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  LoopbackServer server;
  Outcome outcome;
  const std::string body = R"({"device_key":"k","session":{"nb_win":1,"playtime":1500}})";
  web->PostJson(server.Url("/v6/analytics/session"), body, outcome.Record());
  // No frame has run since the send, so this is the frame of the send, and a completion called
  // from inside PostJson would already show here.
  const long sentAt = Time::FrameCount();
  EXPECT_FALSE(outcome.Done());

  StepUntil(engine, [&] { return outcome.Done(); });
  ASSERT_TRUE(outcome.Done());
  EXPECT_EQ(outcome.response->text, "received");
  EXPECT_EQ(outcome.response->error, "");
  EXPECT_GT(outcome.frame, sentAt);
  ASSERT_EQ(server.RequestCount(), 1u);
  const std::string request = server.Requests()[0];
  EXPECT_EQ(request.rfind("POST /v6/analytics/session HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << request;
  EXPECT_EQ(LoopbackServer::Body(request), body);
  EXPECT_EQ(web->PendingCount(), 0);
}

// Plain http passes for a loopback host alone, and the host has to match whole:
// 127.0.0.1.example.com merely starts like one. The scheme is compared without regard to case, and
// a space or line break refuses the address, since it would otherwise break up the request line.
TEST(WebRequestsTest, OnlyHttpsOrLoopbackHttpAddressesAreAllowed) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://games.example.com/v6/analytics/session", true},
      {"HTTPS://games.example.com/v", true},
      {"http://127.0.0.1:3000/v6/x", true},
      {"http://localhost:3000/v", true},
      {"http://[::1]:3000/v", true},
      {"http://games.example.com/v", false},
      {"http://127.0.0.1@games.example.com/v", false},  // the host is the part after the @
      {"http://127.0.0.1.example.com/v", false},
      {"file:///etc/hostname", false},
      {"ftp://127.0.0.1/x", false},
      {"gopher://127.0.0.1/x", false},
      {"127.0.0.1:3000/v", false},
      {"https://", false},
      {"", false},
      {"https://games.example.com/v\r\nX-Injected: 1", false},
      {"https://games.example.com/a b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(WebRequestsTest, RefusedRequestsNeverReachTheNetworkAndFailOnALaterFrame) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  LoopbackServer server;
  Outcome file, badName, badValue, nul;
  web->Get("file:///etc/hostname", file.Record());
  web->Post(server.Url("/x"), "{}", {{"X-Evil\r\nHost", "a"}}, badName.Record());
  web->Post(server.Url("/x"), "{}", {{"X-Note", "a\r\nX-Injected: 1"}}, badValue.Record());
  // The length 3 keeps the NUL inside the value; built from the literal alone, the string would
  // end after the a and be a valid header.
  web->Post(server.Url("/x"), "{}", {{"X-Note", std::string("a\0b", 3)}}, nul.Record());
  EXPECT_FALSE(file.Done());  // the caller's code after sending runs first, as for any request
  StepUntil(engine, [&] { return file.Done() && badName.Done() && badValue.Done() && nul.Done(); });
  for (const Outcome* o : {&file, &badName, &badValue, &nul}) {
    ASSERT_TRUE(o->Done());
    EXPECT_FALSE(o->response->text.has_value());
    EXPECT_NE(o->response->error.find("refused"), std::string::npos) << o->response->error;
  }
  EXPECT_LT(file.frame, badName.frame);  // still one completion per frame
  engine.StepFrames(5);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(WebRequestsTest, OnlyA2xxAnswerWithinTheSizeBoundIsDelivered) {
  using Answer = LoopbackServer::Answer;
  // The text has to match exactly, while the error only has to contain the given part. An empty
  // part is found in any string, so for Ok, Created and Garbage the last check of the loop
  // decides: there is an error exactly when there is no text.
  const struct {
    Answer answer;
    std::optional<std::string> text;
    const char* error;
  } cases[] = {
      {Answer::Ok, "received", ""},
      {Answer::Created, "{\"stored\":true}", ""},
      {Answer::NotFound, std::nullopt, "HTTP 404"},
      {Answer::ServerError, std::nullopt, "HTTP 503"},
      {Answer::Redirect, std::nullopt, "HTTP 302"},  // not followed
      {Answer::Garbage, std::nullopt, ""},
      {Answer::Large, std::nullopt, "bytes"},
  };
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  LoopbackServer server;
  for (const auto& c : cases) {
    // The server picks its answer after reading a request, so the answer is set before sending,
    // and the wait below keeps the next round from changing it too early.
    server.SetAnswer(c.answer);
    Outcome outcome;
    web->Get(server.Url("/answer"), outcome.Record());
    StepUntil(engine, [&] { return outcome.Done(); });
    ASSERT_TRUE(outcome.Done()) << static_cast<int>(c.answer);
    EXPECT_EQ(outcome.response->text, c.text) << static_cast<int>(c.answer);
    EXPECT_NE(outcome.response->error.find(c.error), std::string::npos) << outcome.response->error;
    EXPECT_EQ(outcome.response->text.has_value(), outcome.response->error.empty());
  }
}

TEST(WebRequestsTest, FailuresCompleteWithNoTextOneCompletionPerFrameAndNameNoQuery) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  const std::string closed =
      "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/v6/analytics/session";
  Outcome post, get, https;
  // The key sits in the query here and in the fragment of the https address below; an error may
  // name the path but must leave both parts out.
  web->PostJson(closed + "?device_key=secret-key", "{}", post.Record());
  web->Get(closed, get.Record());
  web->Get(closed);  // not followed: dropped without a callback
  web->Get("https://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/#device_key=secret-key",
           https.Record());
  StepUntil(engine, [&] { return post.Done() && get.Done() && https.Done(); });
  for (const Outcome* o : {&post, &get, &https}) {
    ASSERT_TRUE(o->Done());
    EXPECT_FALSE(o->response->text.has_value());
    EXPECT_EQ(o->response->error.find("secret-key"), std::string::npos) << o->response->error;
  }
  EXPECT_NE(post.response->error.find("/v6/analytics/session"), std::string::npos) << post.response->error;
  EXPECT_LT(post.frame, get.frame);
  EXPECT_LT(get.frame, https.frame);
  // The request without a callback tells nobody that it ended, so the pending count is the only
  // sign of it.
  engine.StepFrames(2);
  EXPECT_EQ(web->PendingCount(), 0);
}

TEST(WebRequestsTest, AServerThatNeverAnswersHoldsNoFrameAndFinishingIsBounded) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  LoopbackServer server(LoopbackServer::Answer::Silent);
  web->SetTimeoutSeconds(0.3f);
  Outcome timedOut;
  web->Get(server.Url("/slow"), timedOut.Record());
  StepUntil(engine, [&] { return server.RequestCount() == 1; });
  const long before = Time::FrameCount();
  engine.StepFrames(30);
  EXPECT_EQ(Time::FrameCount(), before + 30);
  StepUntil(engine, [&] { return timedOut.Done(); });
  ASSERT_TRUE(timedOut.Done());
  EXPECT_FALSE(timedOut.response->text.has_value());

  // Completions that arrive within the bound are all delivered at once, not one per call.
  web->SetTimeoutSeconds(30.0f);
  LoopbackServer fast;
  Outcome a, b;
  web->Get(fast.Url("/a"), a.Record());
  web->Get(fast.Url("/b"), b.Record());
  // No engine frame runs here, so both completions have to come out of this one call.
  web->FinishWithin(5.0);
  EXPECT_TRUE(a.Done() && b.Done());

  // A request that never ends holds the finish only for its bound, and is left undelivered.
  Outcome held;
  web->Get(server.Url("/slow"), held.Record());
  // The request itself may last 30 seconds, so only the bound of 0.2 can end this wait in time.
  // Five seconds leaves room for a slow machine and still tells the two apart.
  const auto start = std::chrono::steady_clock::now();
  web->FinishWithin(0.2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(held.Done());
}

TEST(WebRequestsTest, PercentEncodingLeavesOnlyUnreservedCharacters) {
  // Encoding goes byte by byte with upper-case hex digits: the two UTF-8 bytes of an accented e,
  // C3 A9, become %C3%A9. The explicit length 4 keeps the trailing NUL in the input, which gives
  // %00.
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d?e#f/g+h%", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25"},
      {"line\r\nbreak", "line%0D%0Abreak"},
      {std::string("nul\0", 4), "nul%00"},
      {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Url::PercentEncode(c.in), c.out) << c.in;
  EXPECT_EQ(Url::WithoutQuery("https://h/v6/ads?game_key=k&device_key=d"), "https://h/v6/ads");
  EXPECT_EQ(Url::WithoutQuery("https://h/v6/ads#frag"), "https://h/v6/ads");
}

}  // namespace
