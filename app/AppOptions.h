#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace damworks {

// What the command line asked for.
struct AppOptions {
  bool headless = false;
  bool autoplay = false;         // the bot plays through the joystick and the HUD
  std::optional<float> seconds;  // game seconds to run; unset: until quit
  std::optional<uint64_t> seed;
  std::string dataDir;     // empty: the XDG data directory
  std::string scene;       // resource path of the first scene; empty: the start scene
  std::string screenshot;  // PNG written after --seconds of game time (default 1), drawn offscreen; empty: none
  // The games server for session reports, over the kit configuration's address; "" sends none.
  std::optional<std::string> analyticsUrl;
};

}  // namespace damworks
