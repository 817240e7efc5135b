#pragma once

#include <span>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the fingers, the mouse and the keys do this frame. The InputSystem writes it at the start
// of each frame; everything else reads it. Headless runs feed it with InjectTouch and InjectKey;
// injected events take effect at the start of the next frame, like real ones.
class Input {
 public:
  // The mouse's left button acts as this finger; the arrow keys and WASD drive the keyboard finger.
  static constexpr int MOUSE_FINGER_ID = 0;
  static constexpr int KEYBOARD_FINGER_ID = 1000;

  static int TouchCount();
  static const Touch& GetTouch(int index);
  static std::span<const Touch> Touches();
  // Null when that finger is not down this frame.
  static const Touch* FindTouch(int fingerId);

  // A touch that starts on an interactable widget is claimed by the UI, so gestures never see it.
  // The claim lasts until the finger lifts.
  static void ClaimTouch(int fingerId);
  static bool IsClaimed(int fingerId);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Queues a finger event: Began puts the finger down at position, Moved moves it there, Ended
  // and Canceled lift it (position is where it lifts). Stationary is ignored.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void InjectKey(KeyCode key, bool down);
  // Lifts every finger and releases every key (the window lost focus, a test starts afresh).
  static void ReleaseAll();

 private:
  friend class InputSystem;
  // Frame steps, run by the input system: forget lifted fingers and last frame's key edges,
  // then apply the queued events.
  static void BeginFrame();
  static void ApplyQueued();
  // Nothing down, nothing queued (a new input system starts clean).
  static void Reset();
};

}  // namespace engine
