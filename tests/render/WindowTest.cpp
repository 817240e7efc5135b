#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class WindowTest : public RenderFixture {
 protected:
  void PushWindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
    SDL_FlushEvent(SDL_WINDOWEVENT);  // nothing else reads events here; watchers already saw it
  }
};

TEST_F(WindowTest, SetsTheScreenSizeFromItsDrawableArea) {
  EXPECT_EQ(Screen::Width(), WIDTH);
  EXPECT_EQ(Screen::Height(), HEIGHT);
  EXPECT_TRUE(render->window()->offscreen());
}

TEST_F(WindowTest, MinimisingPausesRestoringResumesClosingQuits) {
  // The offscreen window only pauses for minimising, never for being hidden by design.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine.paused());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(engine.QuitRequested());
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace engine::test
