#include "engine/services/Url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The scheme and host as the browser reads them, so the check sees what fetch would connect to.
// The address goes in as data (a string argument), never as script text.
EM_JS(int, BrowserUrlParts, (const char* url, char* scheme, int schemeSize, char* host, int hostSize), {
  try {
    var parsed = new URL(UTF8ToString(url));
    stringToUTF8(parsed.protocol.slice(0, -1), scheme, schemeSize);
    stringToUTF8(parsed.hostname, host, hostSize);
    return 1;
  } catch (error) { return 0; }
});
#else
#include <curl/curl.h>

#include <memory>
#endif

namespace engine::Url {

namespace {

#ifndef __EMSCRIPTEN__
struct UrlHandleDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part as libcurl reads it, so the check sees the same host the transfer would connect to.
std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return "";
  std::string value(text);
  curl_free(text);
  return value;
}
#endif

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

bool IsAllowed(std::string_view url) {
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;  // controls and spaces
  }
#ifdef __EMSCRIPTEN__
  char scheme[16] = {};
  char host[256] = {};
  if (!BrowserUrlParts(std::string(url).c_str(), scheme, sizeof scheme, host, sizeof host)) return false;
  if (std::string(scheme) == "https") return host[0] != 0;
  return std::string(scheme) == "http" && IsLoopbackHost(host);
#else
  const std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return false;
  const std::string scheme = Part(handle.get(), CURLUPART_SCHEME);
  if (scheme == "https") return !Part(handle.get(), CURLUPART_HOST).empty();
  return scheme == "http" && IsLoopbackHost(Part(handle.get(), CURLUPART_HOST));
#endif
}

std::string WithoutQuery(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

std::string PercentEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
    }
  }
  return out;
}

}  // namespace engine::Url
