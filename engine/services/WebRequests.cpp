#include "engine/services/WebRequests.h"

// The native transport, over libcurl; the browser build uses WebRequestsFetch.cpp.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* LOG = "web";

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

struct WebRequests::Request {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::string body;
  std::string response;
  Completion onComplete;
  bool done = false;
  CURLcode result = CURLE_OK;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Request() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

WebRequests::WebRequests() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _multi = curl_multi_init();
}

WebRequests::~WebRequests() {
  for (auto& r : _requests) curl_multi_remove_handle(Multi(_multi), r->easy);
  _requests.clear();
  curl_multi_cleanup(Multi(_multi));
}

void WebRequests::Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->body = std::move(body);
  request->onComplete = std::move(onComplete);
  request->easy = curl_easy_init();
  for (const Header& h : headers) request->headers = curl_slist_append(request->headers, (h.name + ": " + h.value).c_str());
  curl_easy_setopt(request->easy, CURLOPT_POST, 1L);
  curl_easy_setopt(request->easy, CURLOPT_POSTFIELDS, request->body.data());
  curl_easy_setopt(request->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  Send(std::move(request));
}

void WebRequests::PostJson(const std::string& url, std::string json, Completion onComplete) {
  Post(url, std::move(json), {{"Content-Type", "application/json"}}, std::move(onComplete));
}

void WebRequests::Get(const std::string& url, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->onComplete = std::move(onComplete);
  request->easy = curl_easy_init();
  curl_easy_setopt(request->easy, CURLOPT_HTTPGET, 1L);
  Send(std::move(request));
}

void WebRequests::Send(std::unique_ptr<Request> request) {
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
  if (request->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->response);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in the game
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
    request->done = true;
    request->result = CURLE_FAILED_INIT;
  }
  _requests.push_back(std::move(request));
}

void WebRequests::OnUpdate() {
  if (_requests.empty()) return;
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

  for (auto it = _requests.begin(); it != _requests.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    std::unique_ptr<Request> request = std::move(*it);
    it = _requests.erase(it);
    curl_multi_remove_handle(Multi(_multi), request->easy);
    if (!request->onComplete) continue;  // not followed: look further for one to deliver

    long status = 0;
    curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
    std::optional<std::string> text;
    if (request->result != CURLE_OK) {
      Log::Info(LOG, "[WebRequest][ERROR] " + request->url + " " +
                         (request->errorText[0] ? request->errorText : curl_easy_strerror(request->result)));
    } else if (status >= 400) {
      Log::Info(LOG, "[WebRequest][ERROR] " + request->url + " HTTP " + std::to_string(status));
    } else {
      text = std::move(request->response);
    }
    // The callback may send new requests; the list is already consistent.
    request->onComplete(text);
    return;
  }
}

}  // namespace engine

#endif  // !__EMSCRIPTEN__
