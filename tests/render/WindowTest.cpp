/*
 * Posts synthetic SDL events at the engine's own offscreen window and checks the engine state that
 * follows. Window events act through event watchers during the push itself, so their effect is
 * tested at once. Mouse events wait in the queue until an engine frame reads them, so each push
 * there is followed by a frame before the touch is examined.
 */
#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class WindowTest : public RenderFixture {
 protected:
  // SDL runs event watchers inside SDL_PushEvent, before the call returns, so the flush afterwards
  // just empties the queue.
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

TEST_F(WindowTest, MouseDragArrivesAsOneFingerInScreenPixelsFromTheBottom) {
  engine.AddSystem(std::make_unique<InputSystem>());
  const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  auto push = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  };
  push(SDL_MOUSEBUTTONDOWN, 40, 100);  // window rows count from the top
  engine.Frame(0.02f);
  const Touch* touch = Input::FindTouch(Input::MOUSE_FINGER_ID);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->phase, TouchPhase::Began);
  // Row 100 from the top becomes y = HEIGHT - 100 from the bottom.
  EXPECT_EQ(touch->position, (Vector2{40, HEIGHT - 100}));
  push(SDL_MOUSEMOTION, 60, 90);
  engine.Frame(0.02f);
  EXPECT_EQ(touch->phase, TouchPhase::Moved);
  // From (40, 100) to (60, 90) is 20 to the right and 10 rows up, so y grows by 10.
  EXPECT_EQ(touch->deltaPosition, (Vector2{20, 10}));
  push(SDL_MOUSEBUTTONUP, 60, 90);
  engine.Frame(0.02f);
  EXPECT_EQ(Input::FindTouch(Input::MOUSE_FINGER_ID)->phase, TouchPhase::Ended);
  // Moving with the button up is no touch.
  push(SDL_MOUSEMOTION, 10, 10);
  engine.Frame(0.02f);
  // The ended touch lasted for one frame and is gone as well.
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine::test
