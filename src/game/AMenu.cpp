/*
 * Gives the default Display and Hide, both virtual so that a derived menu can extend them.
 */
#include "src/game/AMenu.h"

#include "engine/scene/GameObject.h"

namespace Vantor {

void AMenu::Display() { gameObject()->SetActive(true); }
void AMenu::Hide() { gameObject()->SetActive(false); }

}  // namespace Vantor
