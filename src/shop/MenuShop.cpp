/*
 * Flips the shop between open and closed by its object's active flag.
 */
#include "src/shop/MenuShop.h"

#include "engine/scene/GameObject.h"

namespace Vantor {

void MenuShop::Toggle() {
  if (gameObject()->activeSelf()) {
    Hide();
  } else {
    Display();
  }
}

}  // namespace Vantor
