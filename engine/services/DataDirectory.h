#pragma once

#include <string>

namespace engine {

// Where the game keeps what it persists.
class DataDirectory {
 public:
  // The directory given on the command line, else $XDG_DATA_HOME/damworks, else ~/.local/share/damworks.
  // In a browser the default is /data, a folder the page keeps in its IndexedDB.
  static std::string Resolve(const std::string& fromCommandLine);
  // Makes what was just written there outlive the program. Files on a disk already do; in a
  // browser the folder lives in memory and is copied to the page's IndexedDB in the background.
  static void Persist();
};

}  // namespace engine
