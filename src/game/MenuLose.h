#pragma once

#include "src/game/StateButtonMenu.h"

namespace Vantor {

// The lose screen; Retry goes back home.
class MenuLose : public StateButtonMenu {
 public:
  engine::Ref<engine::Button> bRetry;

  static void Describe(engine::ComponentFields<MenuLose>& f);

 protected:
  void Start() override { BindStateButton(*bRetry, Game::States::Home); }
};

}  // namespace Vantor
