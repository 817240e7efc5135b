/*
 * Turns the pointer callbacks of an element into events that listeners can subscribe to. Each
 * callback passes on just the screen position and drops the rest of the PointerEvent. Presses and
 * drags are accepted under the same condition, the component being active and enabled. The
 * callbacks don't test that condition themselves, so a call that reaches them invokes the event.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/PersistentEvent.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

template <class C>
class ComponentFields;

// Raw finger events on an element as persistent events (screen position): for panels that
// are dragged, like a map.
class EventTrigger : public Component, public PointerHandler {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<EventTrigger>& f);

  EventTrigger() = default;
  EventTrigger(const EventTrigger& other);

  // The accessors return references, so listeners are added to the component's own events.
  PersistentEvent<Vector2>& onPointerDown() { return _onPointerDown; }
  PersistentEvent<Vector2>& onPointerUp() { return _onPointerUp; }
  PersistentEvent<Vector2>& onBeginDrag() { return _onBeginDrag; }
  PersistentEvent<Vector2>& onDrag() { return _onDrag; }
  PersistentEvent<Vector2>& onEndDrag() { return _onEndDrag; }

  bool AcceptsPointer() const override { return IsActiveAndEnabled(); }
  bool AcceptsDrag() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEvent& e) override { _onPointerDown.Invoke(e.position); }
  void OnPointerUp(const PointerEvent& e) override { _onPointerUp.Invoke(e.position); }
  void OnBeginDrag(const PointerEvent& e) override { _onBeginDrag.Invoke(e.position); }
  void OnDrag(const PointerEvent& e) override { _onDrag.Invoke(e.position); }
  void OnEndDrag(const PointerEvent& e) override { _onEndDrag.Invoke(e.position); }

 private:
  // The copy constructor lists these one by one; a new event must be added there too, or copies
  // start with a default one.
  PersistentEvent<Vector2> _onPointerDown;
  PersistentEvent<Vector2> _onPointerUp;
  PersistentEvent<Vector2> _onBeginDrag;
  PersistentEvent<Vector2> _onDrag;
  PersistentEvent<Vector2> _onEndDrag;
};

}  // namespace engine
