#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

// What a request came back with.
struct WebResponse {
  // The body of a 2xx answer; empty for every failure (refused, network, timeout, any other
  // status, an answer over the size bound).
  std::optional<std::string> text;
  // Why it failed, naming the address without its query; empty on success.
  std::string error;
};

// HTTP and HTTPS requests that never block the frame: transfers advance once per frame and at
// most one completion is delivered per frame, in the order the requests were sent. Only https,
// and http to this machine, are sent (see Url::IsAllowed); redirects are not followed and TLS
// peers are verified. A request refused before sending fails on a later frame like any other.
class WebRequests : public EngineSystem {
 public:
  using Completion = std::function<void(const WebResponse& response)>;
  struct Header {
    std::string name;
    std::string value;
    // One that could end itself and start another header is refused rather than cleaned.
    bool IsSafe() const;
  };
  static constexpr float DEFAULT_TIMEOUT_SECONDS = 30.0f;
  static constexpr size_t DEFAULT_MAXIMUM_RESPONSE_BYTES = 1 << 20;

  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Apply to requests sent from now on.
  void SetTimeoutSeconds(float seconds) { _timeoutSeconds = seconds; }
  void SetMaximumResponseBytes(size_t bytes) { _maximumResponseBytes = bytes; }

  // A request sent without a completion is not followed: its result is dropped.
  void Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete = {});
  // A POST whose body is JSON text ("Content-Type: application/json").
  void PostJson(const std::string& url, std::string json, Completion onComplete = {});
  void Get(const std::string& url, Completion onComplete = {});

  // Requests sent and not yet delivered (or dropped).
  int PendingCount() const { return static_cast<int>(_requests.size()); }
  // Blocks for at most maximumSeconds of real time, delivering every completion that arrives,
  // until no followed request is left. For quitting: later answers are never delivered.
  void FinishWithin(double maximumSeconds);

  // Advances the transfers and delivers at most one completion: every frame, and in the
  // background while the game is paused.
  void Poll();
  void OnUpdate() override { Poll(); }

 private:
  struct Request;
  std::unique_ptr<Request> NewRequest(const std::string& url, Completion onComplete);
  void Send(std::unique_ptr<Request> request);
  void Transfer();
  // Delivers the first finished followed request (dropping finished unfollowed ones on the way).
  bool DeliverOne();
  bool HasFollowedRequests() const;

  [[maybe_unused]] void* _multi = nullptr;          // libcurl's multi handle; the browser's fetch needs none
  std::vector<std::unique_ptr<Request>> _requests;  // in the order sent
  float _timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
  size_t _maximumResponseBytes = DEFAULT_MAXIMUM_RESPONSE_BYTES;
};

}  // namespace engine
