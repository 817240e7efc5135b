#pragma once

#include "src/game/StateButtonMenu.h"

namespace Vantor {

// The win screen; Next goes back home.
class MenuWin : public StateButtonMenu {
 public:
  engine::Ref<engine::Button> bNext;

  static void Describe(engine::ComponentFields<MenuWin>& f);

 protected:
  void Start() override { BindStateButton(*bNext, Game::States::Home); }
};

}  // namespace Vantor
