/*
 * Runs HTTP requests on one libcurl multi handle without blocking the caller. Get and Post build a
 * Request and pass it to Send, which starts the transfer or marks the request as failed. Poll
 * moves the transfers on and delivers at most one answer per call, while FinishWithin keeps going
 * until the followed requests are done or time is up. Failures, refusals included, reach the
 * caller through the same completion callback as answers.
 */
#include "engine/services/WebRequests.h"

// The native transport, over libcurl; the browser build uses WebRequestsFetch.cpp.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string_view>

#include "engine/services/Url.h"

namespace engine {

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

// Owns all that libcurl points to during a transfer: the body, the header list, the error buffer
// and the object itself. It is held by unique_ptr, so its address stays the same when the list of
// requests changes.
struct WebRequests::Request {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::string body;
  std::string response;
  size_t maximumResponseBytes = 0;
  bool tooLarge = false;
  Completion onComplete;
  bool done = false;
  CURLcode result = CURLE_OK;
  std::string refused;  // why it was not sent
  char errorText[CURL_ERROR_SIZE] = {};

  ~Request() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    // With a limit of 100 and 90 bytes held, 10 more are taken and 11 end the transfer.
    if (request->response.size() + bytes > request->maximumResponseBytes) {
      request->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    request->response.append(data, bytes);
    return bytes;
  }

  // The order matters: a refused request may have no easy handle, and the status is read only
  // after a transfer that succeeded.
  WebResponse Response() const {
    const std::string where = Url::WithoutQuery(url);
    if (!refused.empty()) return {std::nullopt, where + " refused: " + refused};
    // libcurl reports the second case itself when the announced size is over the limit; Append
    // catches answers whose size was not known beforehand.
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      return {std::nullopt, where + " answer over " + std::to_string(maximumResponseBytes) + " bytes"};
    if (result != CURLE_OK)
      return {std::nullopt, where + " " + (errorText[0] ? errorText : curl_easy_strerror(result))};
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return {std::nullopt, where + " HTTP " + std::to_string(status)};
    return {response, ""};
  }
};

WebRequests::WebRequests() {
  // The global setup is shared by all instances and runs once, even when several threads create
  // one.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _multi = curl_multi_init();
}

WebRequests::~WebRequests() {
  // Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
  // Callbacks still waiting are not called.
  for (auto& r : _requests) {
    if (r->easy) curl_multi_remove_handle(Multi(_multi), r->easy);
  }
  _requests.clear();
  curl_multi_cleanup(Multi(_multi));
}

std::unique_ptr<WebRequests::Request> WebRequests::NewRequest(const std::string& url, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->onComplete = std::move(onComplete);
  request->maximumResponseBytes = _maximumResponseBytes;
  if (!Url::IsAllowed(url)) {
    request->refused = "only https, or http to this machine, is allowed";
  } else {
    request->easy = curl_easy_init();
  }
  return request;
}

void WebRequests::Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete) {
  auto request = NewRequest(url, std::move(onComplete));
  request->body = std::move(body);
  for (const Header& h : headers) {
    if (!h.IsSafe()) {
      request->refused = "a header name or value holds a line break, a NUL or a misplaced separator";
      break;
    }
  }
  // The headers are joined into lines only after all of them have passed the check.
  if (request->easy && request->refused.empty()) {
    for (const Header& h : headers)
      request->headers = curl_slist_append(request->headers, (h.name + ": " + h.value).c_str());
    curl_easy_setopt(request->easy, CURLOPT_POST, 1L);
    // libcurl does not copy this data, so it must point into request->body, not into the
    // parameter.
    curl_easy_setopt(request->easy, CURLOPT_POSTFIELDS, request->body.data());
    curl_easy_setopt(request->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  }
  Send(std::move(request));
}

void WebRequests::PostJson(const std::string& url, std::string json, Completion onComplete) {
  Post(url, std::move(json), {{"Content-Type", "application/json"}}, std::move(onComplete));
}

void WebRequests::Get(const std::string& url, Completion onComplete) {
  auto request = NewRequest(url, std::move(onComplete));
  if (request->easy) curl_easy_setopt(request->easy, CURLOPT_HTTPGET, 1L);
  Send(std::move(request));
}

void WebRequests::Send(std::unique_ptr<Request> request) {
  if (!request->refused.empty() || !request->easy) {
    if (request->refused.empty()) request->refused = "no transfer could be made";
    // The callback is not run from here, so a caller of Get or Post is never called back before
    // that call returns.
    request->done = true;  // never reaches the network; fails on a later frame
    _requests.push_back(std::move(request));
    return;
  }
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead anywhere: it fails as a 3xx
  if (request->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maximumResponseBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // 2.5 seconds become 2500 milliseconds, for the whole transfer and not only the connection.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in the game
  // Lets Transfer find the request again from the easy handle of a finished message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
    request->done = true;
    request->result = CURLE_FAILED_INIT;
  }
  _requests.push_back(std::move(request));
}

// Only records results; callbacks are left to DeliverOne, so none runs while libcurl's messages
// are being read.
void WebRequests::Transfer() {
  int running = 0;
  curl_multi_perform(Multi(_multi), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Request* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    request->done = true;
    request->result = message->data.result;
  }
}

// Finished requests without a callback are dropped on the way and do not count as delivered.
bool WebRequests::DeliverOne() {
  for (auto it = _requests.begin(); it != _requests.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    // Taken out of the list before the callback, which may add to the list and invalidate the
    // iterator; hence the return right after it.
    std::unique_ptr<Request> request = std::move(*it);
    it = _requests.erase(it);
    if (request->easy) curl_multi_remove_handle(Multi(_multi), request->easy);
    if (!request->onComplete) continue;  // not followed: look further for one to deliver
    // The callback may send new requests; the list is already consistent.
    request->onComplete(request->Response());
    return true;
  }
  return false;
}

bool WebRequests::HasFollowedRequests() const {
  return std::any_of(_requests.begin(), _requests.end(), [](const auto& r) { return bool(r->onComplete); });
}

void WebRequests::Poll() {
  if (_requests.empty()) return;
  Transfer();
  DeliverOne();
}

// Requests without a callback are not waited for. Even with zero seconds one round is made, so
// answers that are ready still arrive.
void WebRequests::FinishWithin(double maximumSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(maximumSeconds);
  while (HasFollowedRequests()) {
    Transfer();
    while (DeliverOne()) {}
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || !HasFollowedRequests()) break;
    // Sleeps until there is network activity, 50 ms at most: with 120 ms left it waits up to 50,
    // with 30 left up to 30.
    curl_multi_poll(Multi(_multi), nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
  }
}

}  // namespace engine

#endif  // !__EMSCRIPTEN__
