#pragma once

#include <vector>

namespace engine {

// Plays haptic presets. Phones buzz; here a game controller with rumble does, when one is
// connected and the window is open. Every preset played is also recorded.
class Haptics {
 public:
  // preset: the haptics library's number (0 Selection ... 8 SoftImpact).
  static void Play(int preset);
  static const std::vector<int>& Played();
  static void ClearPlayed();
};

}  // namespace engine
