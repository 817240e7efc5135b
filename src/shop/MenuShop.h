#pragma once

#include "src/game/AMenu.h"

namespace Vantor {

// The shop screen. Its cards and offers come with the shop; for now it opens and closes.
class MenuShop : public AMenu {
 public:
  static void Describe(engine::ComponentFields<MenuShop>& f);

  // Opens the shop when closed, closes it when open.
  void Toggle();
};

}  // namespace Vantor
