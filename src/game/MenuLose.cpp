/*
 * Registers the Retry button under its scene name.
 */
#include "src/game/MenuLose.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void MenuLose::Describe(engine::ComponentFields<MenuLose>& f) { f.Field("bRetry", &MenuLose::bRetry); }

}  // namespace Vantor
