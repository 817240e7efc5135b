#include "engine/services/WebRequests.h"

// The browser's transport, over the page's fetch; natively WebRequests.cpp uses libcurl.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* LOG = "web";
}

struct WebRequests::Request {
  emscripten_fetch_t* fetch = nullptr;
  std::string method;
  std::string url;
  std::string body;
  std::vector<std::string> headerTexts;  // name, value, name, value...
  std::vector<const char*> headerList;    // the same, as fetch takes them, ending in null
  Completion onComplete;
  bool done = false;

  ~Request() {
    if (fetch) emscripten_fetch_close(fetch);  // also aborts one still under way
  }
};

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() { _requests.clear(); }

void WebRequests::Post(const std::string& url, std::string body, std::vector<Header> headers, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->method = "POST";
  request->url = url;
  request->body = std::move(body);
  request->onComplete = std::move(onComplete);
  for (Header& h : headers) {
    request->headerTexts.push_back(std::move(h.name));
    request->headerTexts.push_back(std::move(h.value));
  }
  Send(std::move(request));
}

void WebRequests::PostJson(const std::string& url, std::string json, Completion onComplete) {
  Post(url, std::move(json), {{"Content-Type", "application/json"}}, std::move(onComplete));
}

void WebRequests::Get(const std::string& url, Completion onComplete) {
  auto request = std::make_unique<Request>();
  request->method = "GET";
  request->url = url;
  request->onComplete = std::move(onComplete);
  Send(std::move(request));
}

void WebRequests::Send(std::unique_ptr<Request> request) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, request->method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(_timeoutSeconds * 1000.0f);
  attr.userData = request.get();
  // The fetch finishes between frames; OnUpdate delivers it.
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
  if (!request->fetch) request->done = true;
  _requests.push_back(std::move(request));
}

void WebRequests::OnUpdate() {
  for (auto it = _requests.begin(); it != _requests.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    std::unique_ptr<Request> request = std::move(*it);
    it = _requests.erase(it);
    if (!request->onComplete) continue;  // not followed: look further for one to deliver

    const emscripten_fetch_t* fetch = request->fetch;
    std::optional<std::string> text;
    if (!fetch || fetch->status == 0) {
      Log::Info(LOG, "[WebRequest][ERROR] " + request->url + " " +
                         (fetch && fetch->statusText[0] ? fetch->statusText : "network error or timeout"));
    } else if (fetch->status >= 400) {
      Log::Info(LOG, "[WebRequest][ERROR] " + request->url + " HTTP " + std::to_string(fetch->status));
    } else {
      text.emplace(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    // The callback may send new requests; the list is already consistent.
    request->onComplete(text);
    return;
  }
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
