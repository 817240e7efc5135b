/*
 * Follows one finger from touch to lift and turns its movement into gesture states. Process either
 * picks a finger that comes down or advances the drag of the one it has, and Finish closes the
 * drag and frees the recognizer for the next finger.
 */
#include "engine/input/PanGesture.h"

namespace engine {

void PanGesture::Finish(Vector2 at) {
  SetFocus(at);
  const bool recognised = HasAny(state(), GestureState::Began | GestureState::Executing);
  _finger = NO_FINGER;
  // Ended is reported only if the drag had begun. Possible follows at once, because Process takes
  // that state to mean the threshold is not yet crossed.
  SetState(recognised ? GestureState::Ended : GestureState::Failed);
  SetState(GestureState::Possible);
}

void PanGesture::Process(std::span<const Touch> touches) {
  if (_finger == NO_FINGER) {
    for (const Touch& t : touches) {
      // A finger already down when the previous drag ended is not picked up.
      if (t.phase != TouchPhase::Began) continue;
      _finger = t.fingerId;
      _start = t.position;
      SetFocus(t.position);
      if (_threshold <= 0.0f) SetState(GestureState::Began);
      return;
    }
    return;
  }

  const Touch* touch = nullptr;
  for (const Touch& t : touches) {
    if (t.fingerId == _finger) touch = &t;
  }
  // A finger that vanished (input released on pause) ends the drag where it was last seen.
  if (!touch) {
    Finish(focus());
    return;
  }
  if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
    Finish(touch->position);
    return;
  }
  if (state() == GestureState::Possible) {
    // With a threshold of 16, an offset of (10, 12) is 15.6 pixels and waits; (10, 13) is 16.4 and
    // begins.
    if (Vector2::Distance(touch->position, _start) >= _threshold) {
      SetFocus(touch->position);
      SetState(GestureState::Began);
    }
    return;
  }
  if (touch->position != focus()) {
    SetFocus(touch->position);
    SetState(GestureState::Executing);
  }
}

}  // namespace engine
