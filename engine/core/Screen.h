#pragma once

namespace engine {

// Size of the screen (the window's drawable area) in pixels. The window sets it; headless runs
// keep the default, half the 1248 x 2688 reference screen.
class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 624;
  static constexpr int DEFAULT_HEIGHT = 1344;

  static int Width() { return s_width; }
  static int Height() { return s_height; }
  static void SetSize(int width, int height) {
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
  }

 private:
  static inline int s_width = DEFAULT_WIDTH;
  static inline int s_height = DEFAULT_HEIGHT;
};

}  // namespace engine
