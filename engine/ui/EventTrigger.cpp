/*
 * Carries the five pointer and drag members of an EventTrigger into its copies and names them for
 * the field description.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// The list is written by hand: a member left out here would start at its default in the copy.
EventTrigger::EventTrigger(const EventTrigger& other)
    : Component(other),
      PointerHandler(other),
      _onPointerDown(other._onPointerDown),
      _onPointerUp(other._onPointerUp),
      _onBeginDrag(other._onBeginDrag),
      _onDrag(other._onDrag),
      _onEndDrag(other._onEndDrag) {}

void EventTrigger::Describe(ComponentFields<EventTrigger>& f) {
  f.Field("onPointerDown", &EventTrigger::_onPointerDown)
      .Field("onPointerUp", &EventTrigger::_onPointerUp)
      .Field("onBeginDrag", &EventTrigger::_onBeginDrag)
      .Field("onDrag", &EventTrigger::_onDrag)
      .Field("onEndDrag", &EventTrigger::_onEndDrag);
}

}  // namespace engine
