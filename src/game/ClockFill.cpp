/*
 * Registers the fill image and the clock under their scene names.
 */
#include "src/game/ClockFill.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void ClockFill::Describe(engine::ComponentFields<ClockFill>& f) {
  f.Field("fillImg", &ClockFill::_fillImg).Field("clock", &ClockFill::_clock);
}

}  // namespace Vantor
