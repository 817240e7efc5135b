#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

std::string DataDirectory::Resolve(const std::string& fromCommandLine) {
  // web/platform.js mounts the page's IndexedDB at /data before the game starts.
  return fromCommandLine.empty() ? "/data" : fromCommandLine;
}

void DataDirectory::Persist() {
  EM_ASM({
    if (Module['persistData']) Module['persistData']();
  });
}

#else

void DataDirectory::Persist() {}

std::string DataDirectory::Resolve(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  namespace fs = std::filesystem;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return (fs::path(xdg) / "damworks").string();
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "damworks").string();
}

#endif

}  // namespace engine
