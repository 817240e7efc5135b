/*
 * Takes the first usable source for the data directory and only builds the path, creating nothing
 * on disk.
 */
#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string DataDirectory::Resolve(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  namespace fs = std::filesystem;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return (fs::path(xdg) / "damworks").string();
  }
  const char* home = std::getenv("HOME");
  // An unset or empty HOME gives ./.local/share/damworks, relative to the working directory.
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "damworks").string();
}

}  // namespace engine
