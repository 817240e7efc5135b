#pragma once

#include "src/game/StateButtonMenu.h"

namespace Vantor {

// The home screen; Play enters the game.
class MenuHome : public StateButtonMenu {
 public:
  engine::Ref<engine::Button> bPlay;

  static void Describe(engine::ComponentFields<MenuHome>& f);

 protected:
  void Start() override { BindStateButton(*bPlay, Game::States::Playing); }
  void LateUpdate() override;
};

}  // namespace Vantor
