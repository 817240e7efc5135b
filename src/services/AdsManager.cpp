#include "src/services/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/VtDataManager.h"
#include "src/services/MmpManager.h"

namespace Vantor::Quillon {

namespace {
void Show(const engine::Ref<engine::GameObject>& widget, bool shown) {
  if (widget) widget->SetActive(shown);
}
void WarnNotConfigured() { engine::Log::Warning("ads", "[Quillon][CONFIG][Ads] not init"); }
}  // namespace

void AdsManager::Awake() {
  KitManager::Awake();
  Show(iBanner, false);
  Show(iInterstitial, false);
  const VtConfig& config = vtManager()->vtConfig;
  if (config.interstitialAdUnit.empty() && config.rewardedAdUnit.empty() && config.bannerAdUnit.empty()) {
    WarnNotConfigured();
    return;
  }
  // Units are configured but no advert provider is built into this game yet: no kind is enabled.
  engine::Log::Warning("ads", "[Ads] no advert provider: adverts stay off");
}

// Attribution does not wait on adverts: with no advert provider (or none configured) the
// services start here, after the root manager's first frame has subscribed its launch event.
void AdsManager::Start() {
  if (MmpManager* mmp = vtManager()->mmpManager.Get()) mmp->StartServices();
}

// Whether the advert provider has an advert loaded; there is no provider yet.
bool AdsManager::ProviderReady() const { return false; }

void AdsManager::Update() {
  if (iLoader) iLoader->transform()->Rotate({0.0f, 0.0f, -270.0f * engine::Time::DeltaTime()});
  if (_delayInterstitial > 0.0f) _delayInterstitial -= engine::Time::UnscaledDeltaTime();
}

bool AdsManager::IsAdsShow() const { return vtManager()->dataManager->GetAdsShow(); }

bool AdsManager::IsRewardBasedVideo() const { return _isEnableRewarded && ProviderReady(); }

bool AdsManager::IsInterstitial(bool force) const {
  return _canDisplayInterstitial && IsAdsShow() && _isEnableInterstitial && (_delayInterstitial <= 0.0f || force) &&
         ProviderReady();
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  aRewarded = std::move(action);
  if (IsRewardBasedVideo()) return true;
  if (aRewarded) aRewarded(false);
  return false;
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
  (void)delai;
  if (IsInterstitial(force)) return true;
  _canDisplayInterstitial = true;
  if (action) action();
  return false;
}

void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    WarnNotConfigured();
    return;
  }
  if (IsAdsShow()) {
    _bannerHide = hide;
    Show(iBanner, !hide);
  } else {
    Show(iBanner, false);
  }
}

void AdsManager::TimeScaleOff() {
  _onDisplayTimeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn() { engine::Time::SetTimeScale(_onDisplayTimeScale); }

void AdsManager::Describe(engine::ComponentFields<AdsManager>& f) {
  f.Field("iInterstitial", &AdsManager::iInterstitial)
      .Field("iLoader", &AdsManager::iLoader)
      .Field("iBanner", &AdsManager::iBanner)
      .Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride);
}

}  // namespace Vantor::Quillon
