#include "src/shop/MenuShop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Vantor {

void MenuShop::Toggle() {
  if (gameObject()->activeSelf()) {
    Hide();
  } else {
    Display();
  }
}

void MenuShop::Describe(engine::ComponentFields<MenuShop>& f) { f.Method("Toggle", &MenuShop::Toggle); }

}  // namespace Vantor
