#pragma once

#include <string>

namespace engine {

// Where the game keeps what it persists.
class DataDirectory {
 public:
  // The directory given on the command line, else $XDG_DATA_HOME/damworks, else ~/.local/share/damworks.
  static std::string Resolve(const std::string& fromCommandLine);
};

}  // namespace engine
