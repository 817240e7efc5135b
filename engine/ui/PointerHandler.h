#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Camera;

// One finger (or the mouse) as the interface sees it, in screen pixels.
struct PointerEvent {
  int fingerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  // The camera of the pressed element's canvas; null for overlays.
  const Camera* camera = nullptr;
};

// Implemented by components that react to touches: buttons, toggles, sliders, scroll views.
// The UI system sends a touch to the nearest handler above the topmost graphic hit that
// accepts it, and claims the touch so gestures never see it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual bool AcceptsPointer() const = 0;
  virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
  // The finger lifted (or the press was taken over by a drag); click follows if it lifted over it.
  virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
  virtual void OnPointerClick(const PointerEvent& e) { (void)e; }

  // Drags start once the finger has moved DRAG_THRESHOLD pixels; a handler that does not drag
  // hands them to the nearest one above it (a button inside a scroll view).
  virtual bool AcceptsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent& e) { (void)e; }
  virtual void OnDrag(const PointerEvent& e) { (void)e; }
  virtual void OnEndDrag(const PointerEvent& e) { (void)e; }
};

}  // namespace engine
