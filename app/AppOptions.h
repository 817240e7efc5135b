#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace damworks {

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  std::optional<float> seconds;  // game seconds to run; unset: until quit
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the XDG data directory
};

}  // namespace damworks
