#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "src/game/StateButtonMenu.h"

namespace Vantor {

// The lose screen; Retry goes back home.
class MenuLose : public StateButtonMenu {
 public:
  engine::Ref<engine::Button> bRetry;

  static void Describe(engine::ComponentFields<MenuLose>& f) { f.Field("bRetry", &MenuLose::bRetry); }

 protected:
  void Start() override { BindStateButton(*bRetry, Game::States::Home); }
};

}  // namespace Vantor
