#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

// HTTP and HTTPS requests that never block the frame: transfers advance once per frame and at
// most one completion is delivered per frame, in the order the requests were sent. A failure
// (network error, timeout, HTTP status 400 or above) reaches the callback as no text.
class WebRequests : public EngineSystem {
 public:
  using Completion = std::function<void(const std::optional<std::string>& text)>;
  struct Header {
    std::string name;
    std::string value;
  };
  static constexpr float DEFAULT_TIMEOUT_SECONDS = 30.0f;

  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Applies to requests sent from now on.
  void SetTimeoutSeconds(float seconds) { _timeoutSeconds = seconds; }

  // A request sent without a completion is not followed: its result is dropped.
  void Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete = {});
  // A POST whose body is JSON text ("Content-Type: application/json").
  void PostJson(const std::string& url, std::string json, Completion onComplete = {});
  void Get(const std::string& url, Completion onComplete = {});

  // Requests sent and not yet delivered (or dropped).
  int PendingCount() const { return static_cast<int>(_requests.size()); }

  void OnUpdate() override;

 private:
  struct Request;
  void Send(std::unique_ptr<Request> request);

  [[maybe_unused]] void* _multi = nullptr;  // libcurl's multi handle; the browser's fetch needs none
  std::vector<std::unique_ptr<Request>> _requests;  // in the order sent
  float _timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
};

}  // namespace engine
