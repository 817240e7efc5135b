/*
 * Registers the Next button under its scene name.
 */
#include "src/game/MenuWin.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor {

void MenuWin::Describe(engine::ComponentFields<MenuWin>& f) { f.Field("bNext", &MenuWin::bNext); }

}  // namespace Vantor
