/*
 * Turns a button click into an interstitial request whose callback sets the game state, so the
 * change waits for that callback.
 */
#include "src/game/StateButtonMenu.h"

#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"

namespace Vantor {

void StateButtonMenu::BindStateButton(engine::Button& button, Game::States target) {
  button.onClick().AddListener(GetLifetime(), [this, target] {
    vtManager()->adsManager->ShowInterstitial([this, target] { game()->SetState(target); }, -1.0f, false);
  });
}

}  // namespace Vantor
