#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/services/AdProvider.h"
#include "src/core/KitManager.h"
#include "src/services/AnalyticsManager.h"

namespace engine {
template <class C>
class ComponentFields;
class GameObject;
}  // namespace engine

namespace Vantor::Quillon {

// Rewarded videos, interstitials and the banner, through the advert provider found on this
// object. While an advert covers the screen the game stands still and the music is paused.
// With no advert unit configured the kit says so once at start-up; interstitial continuations
// then run at once and rewarded requests answer "not earned" at once.
class AdsManager : public KitManager<AdsManager, &VtManager::adsManager>, private engine::AdProvider::Listener {
 public:
  static constexpr int EXECUTION_ORDER = -10;
  static constexpr float LOAD_RETRY_DELAY = 2.0f;
  // Revenue below this waits, per format, network and country, until more joins it.
  static constexpr double MIN_REPORTED_REVENUE = 0.0001;
  static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";

  enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };
  using Format = engine::AdProvider::Format;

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
  BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
  void SetBannerTransparencyOverride(BooleanOverride value);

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
  // The consent flow where the network says the user is under the GDPR, else the privacy page.
  void DisplayGDPR();
  AnalyticsManager::AdRevenueData OnAdRevenuePaidEvent(const std::string& adUnitId,
                                                       const engine::AdProvider::AdInfo& adInfo) const;
  std::string GetAppTrackingStatus() const { return ""; }
  bool IsConfigured() const { return _isEnableRewarded || _isEnableInterstitial || _isEnableBanner; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnInitialized(const engine::AdProvider::Configuration& configuration) override;
  void OnAdLoaded(Format format, const std::string& adUnitId) override;
  void OnAdLoadFailed(Format format, const std::string& adUnitId, const std::string& error) override;
  void OnAdDisplayed(Format format, const engine::AdProvider::AdInfo& info) override;
  void OnAdDisplayFailed(Format format, const engine::AdProvider::AdInfo& info, const std::string& error) override;
  void OnAdClicked(Format format, const engine::AdProvider::AdInfo& info) override;
  void OnAdHidden(Format format, const engine::AdProvider::AdInfo& info) override;
  void OnRewardReceived(const engine::AdProvider::AdInfo& info) override;
  void OnAdRevenuePaid(Format format, const engine::AdProvider::AdInfo& info) override;

  float InterstitialDelay() const;
  bool RewardedResetsDelay() const;
  const std::string& AdUnit(Format format) const;
  void Load(Format format);
  void ApplyBannerBackground();
  void PauseMusic(bool paused);
  void ReportRevenue(const engine::AdProvider::AdInfo& info);

  engine::AdProvider* _provider = nullptr;
  std::function<void(bool)> aRewarded;
  std::function<void()> aInterstitial;
  bool _rewardedVisible = false;
  bool _interstitialVisible = false;
  bool _finishRewarded = false;
  float _delayInterstitial = 0.0f;
  BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _canDisplayInterstitial = false;
  engine::AdProvider::Configuration _sdkConfiguration;
  float _onDisplayTimeScale = 0.0f;
  std::map<std::string, double> _tooSmallRevenuesKV;
};

}  // namespace Vantor::Quillon
