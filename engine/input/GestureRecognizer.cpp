/*
 * Stores the state before raising the event, so listeners reading state() see it.
 */
#include "engine/input/GestureRecognizer.h"

namespace engine {

void GestureRecognizer::SetState(GestureState state) {
  _state = state;
  if (state != GestureState::Possible) OnStateUpdated.Raise(*this);
}

}  // namespace engine
