#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes frames to PNG files.
class Screenshot {
 public:
  // The render system's last frame. False, with an error in the log, when there is none or the
  // file cannot be written.
  static bool Save(const std::string& path);
  // rgba: width * height pixels, bottom row first (as GL reads them).
  static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace engine
