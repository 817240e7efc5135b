#pragma once

#include <memory>
#include <string>

#include "engine/core/Screen.h"

namespace engine {

struct WindowSettings {
  std::string title = "Damworks";
  int width = Screen::DEFAULT_WIDTH;  // portrait, half the reference phone screen
  int height = Screen::DEFAULT_HEIGHT;
  bool resizable = true;
  bool vsync = true;
  // No visible window: the GL context draws for screenshots only (SDL's offscreen driver when
  // nothing else is chosen, or a hidden window).
  bool offscreen = false;
  // Ask for OpenGL ES 3.0 straight away, as phones have (desktop GL 3.3 is tried first otherwise).
  bool gles = false;
};

// The SDL window and its GL context. It keeps the Screen size equal to its drawable area, turns
// hiding/minimising into application pause (and restoring into resume), and closing into quit.
// Events are read by the input system; the window only watches the ones about itself.
class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window or context can be made.
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int drawableWidth() const { return _width; }
  int drawableHeight() const { return _height; }
  bool offscreen() const { return _offscreen; }
  // The context speaks OpenGL ES rather than desktop GL.
  bool gles() const { return _gles; }
  void SwapBuffers();
  // While the game is paused: sleeps, then gathers the platform's events so that this window
  // sees a restore. The events stay queued for the input system.
  void WaitForEvents(int milliseconds);

 private:
  static int Watch(void* self, void* event);
  void UpdateSize();

  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  int _width = 0;
  int _height = 0;
  bool _offscreen;
  bool _gles = false;
  bool _minimised = false;
};

}  // namespace engine
