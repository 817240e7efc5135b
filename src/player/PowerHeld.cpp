/*
 * Registers the power and the extra flag under their field names.
 */
#include "src/player/PowerHeld.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void PowerHeld::Describe(engine::ComponentFields<PowerHeld>& f) {
  f.Field("_power", &PowerHeld::_power).Field("_isExtra", &PowerHeld::_isExtra);
}

}  // namespace Vantor
