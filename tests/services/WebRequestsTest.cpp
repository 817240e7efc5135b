/*
 * Checks WebRequests against real sockets on the loopback address: requests run beside the frames,
 * and their callbacks are delivered from a frame. LoopbackServer runs on its own thread and holds
 * its answer until released, which lets a test prove that the engine keeps stepping meanwhile.
 * StepUntil bridges real network time and simulated frames. Success hands the callback the reply
 * text, while a refused connection or a timeout hands it an empty optional.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/services/WebRequests.h"

using namespace engine;

namespace {

// A one-connection HTTP server on 127.0.0.1. It reads one request and answers it only once the
// test releases it, so that the test can show the frames keep running meanwhile.
class LoopbackServer {
 public:
  // The port is left at 0 so that the system picks a free one, and getsockname reads it back.
  // Listening begins before the thread starts, so a client can connect as soon as the constructor
  // returns.
  LoopbackServer() {
    _listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    listen(_listen, 1);
    _thread = std::thread([this] { Serve(); });
  }
  // Releasing first lets Serve leave either of its waits, otherwise join would hang. The socket is
  // closed last because the thread uses it until it ends.
  ~LoopbackServer() {
    _released = true;
    _thread.join();
    close(_listen);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  void Release() { _released = true; }
  bool HasRequest() const { return _received; }
  std::string Request() const { return _request; }  // read only after HasRequest()

 private:
  void Serve() {
    // Waits in slices of 20 ms so that a server nobody connects to still notices its release. No
    // POLLIN afterwards means no client came.
    pollfd p{_listen, POLLIN, 0};
    while (!_released && poll(&p, 1, 20) == 0) {}
    if (!(p.revents & POLLIN)) return;
    const int client = accept(_listen, nullptr, nullptr);
    std::string request;
    char buffer[4096];
    while (true) {
      // A request may arrive in several pieces. It is complete once the size reaches the end of
      // the header, plus 4 for the blank line, plus the announced length; without a Content-Length
      // the body counts as empty. The 16 below is the length of "Content-Length: ".
      const auto header_end = request.find("\r\n\r\n");
      if (header_end != std::string::npos) {
        const auto at = request.find("Content-Length: ");
        const size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
        if (request.size() >= header_end + 4 + length) break;
      }
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    _request = request;
    // Set after _request is written. The string itself has no lock, and this atomic flag is what
    // makes it visible to the test thread.
    _received = true;
    while (!_released) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\nreceived";
    send(client, reply.data(), reply.size(), 0);
    close(client);
  }

  int _listen;
  int _port;
  std::thread _thread;
  std::atomic<bool> _released{false};
  std::atomic<bool> _received{false};
  std::string _request;
};

// Steps frames until done() or a generous real-time limit (the network is real, the frames are not).
template <class F>
void StepUntil(Engine& engine, F done) {
  // Reaching the limit is not reported here, so callers check their condition again afterwards.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    engine.Frame(0.02f);
    // Frames take almost no real time, so without this pause the loop would spin while the network
    // works.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Returns a port the system just handed out and on which nothing has listened, so a connection to
// it is refused quickly.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

TEST(WebRequestsTest, APostArrivesWithItsBodyAndHeaderAndCompletesOnALaterFrame) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  LoopbackServer server;
  std::optional<std::string> reply;
  long deliveredAt = -1;
  const std::string body = R"({"device_key":"k","session":{"nb_win":1,"playtime":1500}})";
  web->PostJson(server.Url("/v6/analytics/session"), body, [&](const std::optional<std::string>& text) {
    reply = text;
    deliveredAt = Time::FrameCount();
  });
  const long sentAt = Time::FrameCount();
  // The callback must not run inside PostJson itself.
  EXPECT_EQ(deliveredAt, -1);

  StepUntil(engine, [&] { return server.HasRequest(); });
  ASSERT_TRUE(server.HasRequest());
  // The server holds its answer: the frames go on without waiting for it.
  const long before = Time::FrameCount();
  // The server is released only further down, so a frame that waited for the reply would not
  // finish in time.
  engine.StepFrames(30);
  EXPECT_EQ(Time::FrameCount(), before + 30);
  EXPECT_EQ(deliveredAt, -1);

  server.Release();
  StepUntil(engine, [&] { return deliveredAt >= 0; });
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, "received");
  EXPECT_GT(deliveredAt, sentAt);
  const std::string request = server.Request();
  // Searching backwards from position 0 can only match at the start, so this checks the request
  // line.
  EXPECT_EQ(request.rfind("POST /v6/analytics/session HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << request;
  // The body must be the last bytes of the request, unchanged and with nothing after it.
  EXPECT_EQ(request.substr(request.size() - body.size()), body);
  EXPECT_EQ(web->PendingCount(), 0);
}

TEST(WebRequestsTest, FailuresCompleteWithNoTextOneCompletionPerFrame) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v6/analytics/session";
  std::vector<long> frames;
  int withText = 0;
  auto record = [&](const std::optional<std::string>& text) {
    frames.push_back(Time::FrameCount());
    if (text) ++withText;
  };
  web->PostJson(closed, "{}", record);
  web->Get(closed, record);
  web->Get(closed);  // not followed: dropped without a callback
  web->Get("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/", record);
  // Four requests are sent, but only three have a callback to record.
  StepUntil(engine, [&] { return frames.size() == 3; });
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(withText, 0);
  // Strictly rising frame numbers show that two completions do not share a frame, even if the
  // failures come in together.
  EXPECT_LT(frames[0], frames[1]);
  EXPECT_LT(frames[1], frames[2]);
  // Gives the request without a callback frames in which to be cleared as well before the count is
  // checked.
  engine.StepFrames(2);
  EXPECT_EQ(web->PendingCount(), 0);
}

TEST(WebRequestsTest, AServerThatNeverAnswersTimesOutWithNoText) {
  Engine engine;
  auto* web = engine.AddSystem(std::make_unique<WebRequests>());
  // Far below the 10 s limit of StepUntil, so it is the request that gives up and not the loop.
  web->SetTimeoutSeconds(0.3f);
  LoopbackServer server;  // never released until it is destroyed
  bool done = false;
  // Starts with a value, so an empty reply at the end can only have come from the callback.
  std::optional<std::string> reply = "unset";
  web->Get(server.Url("/slow"), [&](const std::optional<std::string>& text) {
    done = true;
    reply = text;
  });
  StepUntil(engine, [&] { return done; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(reply.has_value());
}

}  // namespace
