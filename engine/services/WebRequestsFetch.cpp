#include "engine/services/WebRequests.h"

// The browser's transport, over the page's fetch; natively WebRequests.cpp uses libcurl. The
// browser verifies TLS peers itself, and its requests follow redirects within its own rules.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/services/Url.h"

namespace engine {

struct WebRequests::Request {
  emscripten_fetch_t* fetch = nullptr;
  std::string method = "GET";
  std::string url;
  std::string body;
  std::vector<std::string> headerTexts;  // name, value, name, value...
  std::vector<const char*> headerList;   // the same, as fetch takes them, ending in null
  size_t maximumResponseBytes = 0;
  Completion onComplete;
  bool done = false;
  std::string refused;  // why it was not sent

  ~Request() {
    if (fetch) emscripten_fetch_close(fetch);  // also aborts one still under way
  }

  WebResponse Response() const {
    const std::string where = Url::WithoutQuery(url);
    if (!refused.empty()) return {std::nullopt, where + " refused: " + refused};
    if (!fetch || fetch->status == 0) return {std::nullopt, where + " network error or timeout"};
    if (fetch->status < 200 || fetch->status > 299)
      return {std::nullopt, where + " HTTP " + std::to_string(fetch->status)};
    if (static_cast<size_t>(fetch->numBytes) > maximumResponseBytes) {
      return {std::nullopt, where + " answer over " + std::to_string(maximumResponseBytes) + " bytes"};
    }
    return {std::string(fetch->data, static_cast<size_t>(fetch->numBytes)), ""};
  }
};

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() { _requests.clear(); }

std::unique_ptr<WebRequests::Request> WebRequests::NewRequest(const std::string& url, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->url = url;
  request->onComplete = std::move(onComplete);
  request->maximumResponseBytes = _maximumResponseBytes;
  if (!Url::IsAllowed(url)) request->refused = "only https, or http to this machine, is allowed";
  return request;
}

void WebRequests::Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete) {
  auto request = NewRequest(url, std::move(onComplete));
  request->method = "POST";
  request->body = std::move(body);
  for (Header& h : headers) {
    if (!h.IsSafe()) {
      request->refused = "a header name or value holds a line break, a NUL or a misplaced separator";
      break;
    }
    request->headerTexts.push_back(std::move(h.name));
    request->headerTexts.push_back(std::move(h.value));
  }
  Send(std::move(request));
}

void WebRequests::PostJson(const std::string& url, std::string json, Completion onComplete) {
  Post(url, std::move(json), {{"Content-Type", "application/json"}}, std::move(onComplete));
}

void WebRequests::Get(const std::string& url, Completion onComplete) { Send(NewRequest(url, std::move(onComplete))); }

void WebRequests::Send(std::unique_ptr<Request> request) {
  if (request->refused.empty()) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(_timeoutSeconds * 1000.0f);
    attr.userData = request.get();
    // The fetch finishes between frames; Poll delivers it.
    auto finished = [](emscripten_fetch_t* fetch) { static_cast<Request*>(fetch->userData)->done = true; };
    attr.onsuccess = finished;
    attr.onerror = finished;
    for (const std::string& text : request->headerTexts) request->headerList.push_back(text.c_str());
    request->headerList.push_back(nullptr);
    if (!request->headerTexts.empty()) attr.requestHeaders = request->headerList.data();
    if (!request->body.empty()) {
      attr.requestData = request->body.data();
      attr.requestDataSize = request->body.size();
    }
    request->fetch = emscripten_fetch(&attr, request->url.c_str());
    if (!request->fetch) request->refused = "no transfer could be made";
  }
  if (!request->refused.empty()) request->done = true;  // never reaches the network; fails on a later frame
  _requests.push_back(std::move(request));
}

bool WebRequests::DeliverOne() {
  for (auto it = _requests.begin(); it != _requests.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    std::unique_ptr<Request> request = std::move(*it);
    it = _requests.erase(it);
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

// The page's fetches advance on their own, between frames: here they are only delivered.
void WebRequests::Poll() {
  if (_requests.empty()) return;
  DeliverOne();
}

// A page cannot wait: the answers arrive only once control is back with the browser. What has
// arrived is delivered; the rest is dropped with the page.
void WebRequests::FinishWithin(double) {
  while (DeliverOne()) {}
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
