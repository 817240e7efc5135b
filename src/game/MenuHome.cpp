/*
 * Checks the internet connection on each late update of the home screen, but not while an
 * interstitial or rewarded ad is visible; either manager may be absent.
 */
#include "src/game/MenuHome.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"
#include "src/services/NoInternetManager.h"

namespace Vantor {

void MenuHome::LateUpdate() {
  Quillon::VtManager* root = vtManager();
  if (root->adsManager && root->adsManager->IsInterstitialOrRewardedVisible()) return;
  if (root->noInternetManager) root->noInternetManager->CheckConnection();
}

void MenuHome::Describe(engine::ComponentFields<MenuHome>& f) { f.Field("bPlay", &MenuHome::bPlay); }

}  // namespace Vantor
