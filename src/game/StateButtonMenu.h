#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "src/game/AMenu.h"
#include "src/game/Game.h"

namespace Vantor {

// A menu whose one button asks for an interstitial, then moves the game to a state.
class StateButtonMenu : public AMenu {
 protected:
  // Binds button before the menu's first frame.
  void BindStateButton(engine::Button& button, Game::States target);
};

}  // namespace Vantor
