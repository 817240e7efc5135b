#pragma once

#include <functional>

#include "src/core/KitManager.h"

namespace engine {
class GameObject;
}

namespace Vantor::Quillon {

// Rewarded videos, interstitials and the banner. With no advert unit configured the kit says so
// once at start-up; interstitial continuations then run at once and rewarded requests answer
// "not earned" at once.
class AdsManager : public KitManager<AdsManager, &VtManager::adsManager> {
 public:
  static constexpr int EXECUTION_ORDER = -10;

  enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

  // Scene widgets: the overlay of a delayed interstitial, the spinner, the banner strip.
  engine::Ref<engine::GameObject> iInterstitial;
  engine::Ref<engine::GameObject> iLoader;
  engine::Ref<engine::GameObject> iBanner;
  float delayInterstitialOverride = -1.0f;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

  static void Describe(engine::ComponentFields<AdsManager>& f);

  bool rewardedVisible() const { return _rewardedVisible; }
  bool interstitialVisible() const { return _interstitialVisible; }
  float delayInterstitial() const { return _delayInterstitial; }

  // Returns whether a video started; otherwise action(false) has already run.
  bool ShowRewarded(std::function<void(bool)> action);
  bool IsRewardBasedVideo() const;
  // Returns whether an interstitial started; otherwise action has already run.
  bool ShowInterstitial(std::function<void()> action, float delai, bool force);
  bool IsInterstitial(bool force) const;
  bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
  void HideBanner(bool hide);
  bool IsAdsShow() const;
  void TimeScaleOff();
  void TimeScaleOn();
  bool IsConfigured() const { return _isEnableRewarded || _isEnableInterstitial || _isEnableBanner; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool ProviderReady() const;

  std::function<void(bool)> aRewarded;
  std::function<void()> aInterstitial;
  bool _rewardedVisible = false;
  bool _interstitialVisible = false;
  float _delayInterstitial = 0.0f;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _canDisplayInterstitial = false;
  float _onDisplayTimeScale = 0.0f;
};

}  // namespace Vantor::Quillon
