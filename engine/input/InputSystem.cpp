/*
 * Translates SDL events into Input's finger and key events once per frame, in screen pixels with
 * the origin bottom-left. Real fingers get small ids, the left mouse button acts as a finger, and
 * held direction keys steer a synthetic one, like a thumb on a stick. _mouseDown, _keyboardDown
 * and _fingers mirror what has been injected, so code here that calls Input::ReleaseAll must clear
 * them as well.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The keyboard finger reaches its full deflection in this many seconds, like a quick thumb.
constexpr float KEYBOARD_FINGER_SECONDS = 0.1f;

// Keycodes follow the keyboard layout, so W is the key that types w, wherever it sits. Unmapped
// keys become None, which PollPlatform drops.
KeyCode ToKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_p: return KeyCode::P;
    default: return KeyCode::None;
  }
}

// Window coordinates (points, origin top-left) to screen pixels (origin bottom-left).
Vector2 MousePixels(Uint32 windowId, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  int w = Screen::Width(), h = Screen::Height();
  // Without a window, w and h keep the screen size and the scale is 1.
  if (window) SDL_GetWindowSize(window, &w, &h);
  const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(w > 0 ? w : 1);
  const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(h > 0 ? h : 1);
  // With a 672-point-high window on a 1344-pixel screen, y = 72 becomes (672 - 72) * 2 = 1200.
  return {static_cast<float>(x) * sx, static_cast<float>(h - y) * sy};
}

}  // namespace

// Input's state is static and would otherwise carry over from an earlier system.
InputSystem::InputSystem() { Input::Reset(); }

// The anchor is a fraction of the screen's width and height, reach a fraction of its height;
// DriveKeyboardFinger turns both into pixels.
void InputSystem::SetKeyboardFinger(Vector2 anchor, float reach) {
  _anchor = anchor;
  _reach = reach;
}

int InputSystem::FingerFor(int64_t platformFinger, bool create) {
  if (auto it = _fingers.find(platformFinger); it != _fingers.end()) return it->second;
  // A move or lift of an unknown finger, such as one forgotten on focus loss, gets -1 and is
  // dropped.
  if (!create) return -1;
  // Our ids stay small and skip the mouse's and the keyboard's.
  if (_nextFinger == Input::KEYBOARD_FINGER_ID) ++_nextFinger;
  // Ids only count up, so a new press can't collide with an old touch still in its Ended frame.
  const int id = _nextFinger++;
  _fingers.emplace(platformFinger, id);
  return id;
}

void InputSystem::PollPlatform() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is not a new press.
        if (e.key.repeat) break;
        if (const KeyCode key = ToKey(e.key.keysym.sym); key != KeyCode::None) {
          Input::InjectKey(key, e.type == SDL_KEYDOWN);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        _mouseDown = true;
        Input::InjectTouch(Input::MOUSE_FINGER_ID, TouchPhase::Began,
                           MousePixels(e.button.windowID, e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Motion without the button held is hovering, not a touch.
        if (_mouseDown) {
          Input::InjectTouch(Input::MOUSE_FINGER_ID, TouchPhase::Moved,
                             MousePixels(e.motion.windowID, e.motion.x, e.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // After a focus loss the finger is already cancelled, so the late button-up is skipped.
        if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
        _mouseDown = false;
        Input::InjectTouch(Input::MOUSE_FINGER_ID, TouchPhase::Ended,
                           MousePixels(e.button.windowID, e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) break;
        // SDL gives finger positions as 0 to 1 fractions with y pointing down: y = 0.25 on a
        // 1344-pixel-high screen becomes 1008.
        const Vector2 at{e.tfinger.x * static_cast<float>(Screen::Width()),
                         (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        Input::InjectTouch(finger, phase, at);
        if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_WINDOWEVENT:
        // Keys and buttons released while another window has focus would otherwise stay down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Input::ReleaseAll();
          // Left set, this flag would keep sending moves for a finger that is already cancelled.
          _mouseDown = false;
          _keyboardDown = false;
          _fingers.clear();
        }
        break;
      default: break;
    }
  }
}

void InputSystem::DriveKeyboardFinger() {
  Vector2 direction;
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) direction.y += 1.0f;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) direction.y -= 1.0f;
  if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) direction.x += 1.0f;
  if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) direction.x -= 1.0f;
  // Opposite keys cancel out, so holding left and right together lifts the finger just as holding
  // neither does.
  const bool held = direction.SqrMagnitude() > 0.0f;
  const float height = static_cast<float>(Screen::Height());
  const Vector2 anchor{_anchor.x * static_cast<float>(Screen::Width()), _anchor.y * height};

  if (held && !_keyboardDown) {
    _keyboardDown = true;
    // The first frame only touches down at the anchor; movement starts on the next, giving a drag
    // a clear origin.
    _keyboardPosition = anchor;
    Input::InjectTouch(Input::KEYBOARD_FINGER_ID, TouchPhase::Began, anchor);
  } else if (held) {
    const float reach = _reach * height;
    // Normalising keeps diagonals at the same reach: (1, 1) becomes about (0.71, 0.71).
    const Vector2 target = anchor + direction.Normalized() * reach;
    const Vector2 toTarget = target - _keyboardPosition;
    // Unscaled time keeps the finger moving while game time stands still. A reach of 134.4 pixels
    // at 60 frames per second gives steps of 22.4, so full deflection takes six frames.
    const float step = reach / KEYBOARD_FINGER_SECONDS * Time::UnscaledDeltaTime();
    // Once on target no move is sent, and the touch reads as Stationary.
    if (toTarget.SqrMagnitude() > 0.0f) {
      _keyboardPosition =
          toTarget.SqrMagnitude() <= step * step ? target : _keyboardPosition + toTarget.Normalized() * step;
      Input::InjectTouch(Input::KEYBOARD_FINGER_ID, TouchPhase::Moved, _keyboardPosition);
    }
  } else if (_keyboardDown) {
    _keyboardDown = false;
    Input::InjectTouch(Input::KEYBOARD_FINGER_ID, TouchPhase::Ended, _keyboardPosition);
  }
}

void InputSystem::OnFrameBegin() {
  // Ageing comes first, or it would overwrite the phases that this frame's events set.
  Input::BeginFrame();
  PollPlatform();
  // Must run before DriveKeyboardFinger, which reads the held keys this updates.
  Input::ApplyQueued();
  DriveKeyboardFinger();
  // The second pass makes the keyboard finger's event visible this frame instead of the next.
  Input::ApplyQueued();
}

void InputSystem::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Going to the background lifts every finger, as a phone does.
  Input::ReleaseAll();
  // Clearing these makes a key still held after the pause start a fresh touch at the anchor.
  _mouseDown = false;
  _keyboardDown = false;
  _fingers.clear();
}

}  // namespace engine
