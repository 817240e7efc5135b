/*
 * Copies a trigger: both base classes and the five events, each named by hand in the initialiser
 * list.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::EventTrigger(const EventTrigger& other)
    : Component(other),
      PointerHandler(other),
      _onPointerDown(other._onPointerDown),
      _onPointerUp(other._onPointerUp),
      _onBeginDrag(other._onBeginDrag),
      _onDrag(other._onDrag),
      _onEndDrag(other._onEndDrag) {}

}  // namespace engine
