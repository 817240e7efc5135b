/*
 * Runs a connection check every frame from LateUpdate, skipping it while an interstitial or
 * rewarded ad is visible.
 */
#include "src/game/MenuHome.h"

#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"
#include "src/services/NoInternetManager.h"

namespace Vantor {

void MenuHome::LateUpdate() {
  Quillon::VtManager* root = vtManager();
  if (root->adsManager && root->adsManager->IsInterstitialOrRewardedVisible()) return;
  if (root->noInternetManager) root->noInternetManager->CheckConnection();
}

}  // namespace Vantor
