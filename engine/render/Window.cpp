#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Events can arrive while no Engine exists, and Engine::Current() asserts on that, so such a pause
// or resume is dropped.
void SetPaused(bool paused) {
  if (Engine::Running()) Engine::Current().SetPaused(paused);
}

// gles works both ways: true on entry skips the desktop attempt, and it comes back true once ES is
// tried, even if that fails too.
SDL_GLContext CreateContext(SDL_Window* window, bool& gles) {
  // Desktop GL 3.3 core first; phones and some drivers only offer OpenGL ES 3.0.
  if (!gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext c = SDL_GL_CreateContext(window)) return c;
  }
  // SDL keeps attributes between calls, so all three are set again after a failed core attempt; a
  // leftover minor version of 3 would ask for ES 3.3.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  gles = true;
  return SDL_GL_CreateContext(window);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A browser offers WebGL2, which is OpenGL ES 3.0.
constexpr bool ONLY_GLES = true;
#else
constexpr bool ONLY_GLES = false;
#endif

Window::Window(const WindowSettings& settings) : _offscreen(settings.offscreen), _gles(settings.gles || ONLY_GLES) {
  // With no display asked for, SDL's offscreen driver gives a GL context without any X server.
  if (_offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches and the mouse are told apart by the input system; SDL must not copy one into the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  // A visible window is drawn into directly. Offscreen, frames go to the renderer's own
  // framebuffer (read back after the swap) and the window holds colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, _offscreen ? 0 : 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_offscreen) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: " + reason);
  }
  SDL_GLContext context = CreateContext(window, _gles);
  if (!context) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: " + reason);
  }
  _window = window;
  _context = context;
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync && !_offscreen) {
    Log::Warning("render", std::string("vsync unavailable: ") + SDL_GetError());
  }
  UpdateSize();
  SDL_AddEventWatch(reinterpret_cast<SDL_EventFilter>(&Window::Watch), this);
}

Window::~Window() {
  // The watch goes first, with the same function and pointer it was added with, so that no event
  // reaches a window being torn down.
  SDL_DelEventWatch(reinterpret_cast<SDL_EventFilter>(&Window::Watch), this);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The drawable size is in pixels, not window units: at a display scale of 2, a 400 by 800 window
// gives 800 by 1600.
void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
  Screen::SetSize(_width, _height);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void Window::WaitForEvents(int milliseconds) {
#ifdef __EMSCRIPTEN__
  // A page never sleeps: the browser calls back with the next frame (or not at all while hidden).
  (void)milliseconds;
#else
  SDL_Delay(static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0));
#endif
  SDL_PumpEvents();
}

int Window::Watch(void* self, void* raw) {
  auto& window = *static_cast<Window*>(self);
  const SDL_Event& e = *static_cast<SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      if (Engine::Running()) Engine::Current().RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(static_cast<SDL_Window*>(window._window))) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: window.UpdateSize(); break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          // The offscreen window is hidden on purpose; that alone never pauses the game.
          if (e.window.event == SDL_WINDOWEVENT_HIDDEN && window._offscreen) break;
          window._minimised = true;
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          if (window._minimised) {
            window._minimised = false;
            SetPaused(false);
          }
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (Engine::Running()) Engine::Current().RequestQuit();
          break;
        default: break;
      }
      break;
    default: break;
  }
  return 1;
}

}  // namespace engine
