/*
 * Screens an address by its text alone before SDL hands it to the system.
 */
#include "engine/services/SystemBrowser.h"

#include <SDL.h>

#include <string>

namespace engine::SystemBrowser {

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  // SDL needs a terminated string, which a view does not promise; 0 means success.
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace engine::SystemBrowser
