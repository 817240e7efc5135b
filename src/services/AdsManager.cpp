/*
 * Runs rewarded videos, interstitials and a banner through one engine::AdProvider and passes the
 * results on to the analytics, sound and data managers. Awake finds and initializes the provider;
 * OnInitialized then sets the enable flags and starts the first loads, and until a flag is set
 * requests for that format are turned down. A full-screen request pauses the music, stores the
 * caller's continuation and hands over to the provider, whose callbacks stop time, count the
 * advert, load the next one and run the continuation. Paid impressions take their own path, into
 * the session record and the revenue event.
 */
#include "src/services/AdsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/SystemBrowser.h"
#include "engine/ui/Image.h"
#include "src/core/VtDataManager.h"
#include "src/services/MmpManager.h"
#include "src/services/RequestManager.h"
#include "src/services/SoundManager.h"

namespace Vantor::Quillon {

namespace {
// Widgets are optional: an unset reference is passed over.
void Show(const engine::Ref<engine::GameObject>& widget, bool shown) {
  if (widget) widget->SetActive(shown);
}
void WarnNotConfigured() { engine::Log::Warning("ads", "[Quillon][CONFIG][Ads] not init"); }

// The override wins over the configured value: True gives true, False gives false, and NoOverride
// returns configured unchanged. With configured true and value False, the first half fails on the
// value and the second on configured, so the result is false.
bool Resolve(bool configured, AdsManager::BooleanOverride value) {
  return (configured && value != AdsManager::BooleanOverride::False) ||
         (!configured && value == AdsManager::BooleanOverride::True);
}
}  // namespace

void AdsManager::Describe(engine::ComponentFields<AdsManager>& f) {
  f.Field("iInterstitial", &AdsManager::iInterstitial)
      .Field("iLoader", &AdsManager::iLoader)
      .Field("iBanner", &AdsManager::iBanner)
      .Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride);
}

void AdsManager::Awake() {
  KitManager::Awake();
  // Both widgets are hidden ahead of the early returns below, so they do not stay on screen when
  // adverts are off.
  Show(iBanner, false);
  Show(iInterstitial, false);
  const VtConfig& config = vtManager()->vtConfig;
  // One configured unit is enough to go on; OnInitialized then enables each format by its own
  // unit.
  if (config.AndroidInterstitial.empty() && config.AndroidRewarded.empty() && config.AndroidBanner.empty()) {
    WarnNotConfigured();
    return;
  }
  _provider = GetComponent<engine::AdProvider>();
  if (!_provider) {
    engine::Log::Warning("ads", "[Ads] no advert provider on the advert manager: adverts stay off");
    return;
  }
  // The network knows the player by the kit's device key.
  const RequestManager* requests = vtManager()->requestManager.Get();
  const std::string userId = requests ? requests->GetDeviceKey() : "";
  // Passing *this makes this object the listener for the provider's callbacks. Nothing is loaded
  // here: the first loads wait for OnInitialized.
  _provider->Initialize({config.sdkKey, userId, (config.activeLogs & VtConfig::LOG_ADS) != 0}, *this);
}

// Attribution does not wait on adverts: the services start here, after the root manager's first
// frame has subscribed its launch event, and at the latest when the network is set up.
void AdsManager::Start() {
  if (MmpManager* mmp = vtManager()->mmpManager.Get()) mmp->StartServices();
}

void AdsManager::OnInitialized(const engine::AdProvider::Configuration& configuration) {
  _sdkConfiguration = configuration;
  if (auto* mmp = vtManager()->mmpManager.Get()) mmp->StartServices();
  // Read before the first load, because ReportRevenue adds to this map and saves the whole of it.
  // Reading it later would replace amounts collected in the meantime.
  _tooSmallRevenuesKV = vtManager()->dataManager->GetKelvaneRevenue();
  const VtConfig& config = vtManager()->vtConfig;
  if (config.UseBanners) {
    ApplyBannerBackground();
    if (!config.AndroidBanner.empty()) {
      _isEnableBanner = true;
      _provider->CreateBanner(config.AndroidBanner, BANNER_PLACEMENT);
      // Needs _isEnableBanner already set, otherwise HideBanner would only warn and return.
      HideBanner(false);
    }
  }
  if (!config.AndroidInterstitial.empty()) {
    _isEnableInterstitial = true;
    // The countdown starts at set-up, so an unforced first interstitial also waits for the full
    // interval.
    _delayInterstitial = InterstitialDelay();
    Load(Format::Interstitial);
  }
  if (!config.AndroidRewarded.empty()) {
    _isEnableRewarded = true;
    Load(Format::Rewarded);
  }
}

const std::string& AdsManager::AdUnit(Format format) const {
  const VtConfig& config = vtManager()->vtConfig;
  switch (format) {
    case Format::Interstitial: return config.AndroidInterstitial;
    case Format::Rewarded: return config.AndroidRewarded;
    default: return config.AndroidBanner;
  }
}

// Uses _provider without a check: it is reached from OnInitialized, from the advert callbacks and
// from the retry they schedule, all of which come after Awake has set the pointer.
void AdsManager::Load(Format format) { _provider->Load(format, AdUnit(format)); }

// Zero is a real override and means no wait; a negative value, like the default -1, selects the
// configured interval.
float AdsManager::InterstitialDelay() const {
  return delayInterstitialOverride >= 0.0f ? delayInterstitialOverride : vtManager()->vtConfig.InterstitialInterval;
}

bool AdsManager::RewardedResetsDelay() const {
  return Resolve(vtManager()->vtConfig.rewardedResetDelay, rewardedResetDelayOverride);
}

void AdsManager::Update() {
  // This uses scaled time, unlike the countdown below, so the spinner stands still while the time
  // scale is 0.
  if (iLoader) iLoader->transform()->Rotate({0.0f, 0.0f, -270.0f * engine::Time::DeltaTime()});
  // Real time, so the interval runs on while the game is paused.
  if (_delayInterstitial > 0.0f) _delayInterstitial -= engine::Time::UnscaledDeltaTime();
}

bool AdsManager::IsAdsShow() const { return vtManager()->dataManager->GetAdsShow(); }

// IsAdsShow is not asked, so rewarded videos stay available when interstitials and the banner are
// switched off. The flag comes first because _provider may be null while it is false.
bool AdsManager::IsRewardBasedVideo() const {
  return _isEnableRewarded && _provider->IsReady(Format::Rewarded, AdUnit(Format::Rewarded));
}

// force lifts the interval and nothing else. With 12 seconds left, a forced request passes if the
// advert is ready, but still fails on the first occasion of a launch or when IsAdsShow is false.
bool AdsManager::IsInterstitial(bool force) const {
  return _canDisplayInterstitial && IsAdsShow() && _isEnableInterstitial && (_delayInterstitial <= 0.0f || force) &&
         _provider->IsReady(Format::Interstitial, AdUnit(Format::Interstitial));
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  aRewarded = std::move(action);
  if (IsRewardBasedVideo()) {
    // The music comes back in OnAdHidden, or in OnAdDisplayFailed if the video never appears.
    PauseMusic(true);
    // Cleared before the video starts, so that a reward earned in an earlier one cannot count for
    // this one.
    _finishRewarded = false;
    _provider->Show(Format::Rewarded, AdUnit(Format::Rewarded));
    return true;
  }
  if (aRewarded) aRewarded(false);
  return false;
}

// With a positive delai, true means the advert is scheduled, not yet on screen. The action is then
// held until the advert closes or fails to display.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
  if (!IsInterstitial(force)) {
    // The first occasion of every launch lands here, so it never shows an advert.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
  }
  // A negative delai keeps the overlay hidden, 0 shows it and asks for the advert at once, and a
  // positive one shows it for the wait. OnAdHidden and OnAdDisplayFailed take it down.
  Show(iInterstitial, delai >= 0.0f);
  PauseMusic(true);
  aInterstitial = std::move(action);
  if (delai <= 0.0f) {
    _provider->Show(Format::Interstitial, AdUnit(Format::Interstitial));
  } else {
    Invoke("ShowInterstitial", delai, [this] { _provider->Show(Format::Interstitial, AdUnit(Format::Interstitial)); });
  }
  return true;
}

// While IsAdsShow is false the banner is hidden whatever the argument, so HideBanner(false) cannot
// bring it back.
void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    WarnNotConfigured();
    return;
  }
  const bool shown = IsAdsShow() && !hide;
  if (IsAdsShow()) _bannerHide = hide;
  _provider->SetBannerShown(AdUnit(Format::Banner), shown);
  Show(iBanner, shown);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
  _bannerTransparencyOverride = value;
  ApplyBannerBackground();
}

// Does nothing without a strip or its Image. Transparent means alpha 0; otherwise the strip is
// tinted opaque white.
void AdsManager::ApplyBannerBackground() {
  engine::Image* strip = iBanner ? iBanner->GetComponent<engine::Image>() : nullptr;
  if (!strip) return;
  const bool transparent = Resolve(vtManager()->vtConfig.TransparentBannerBackground, _bannerTransparencyOverride);
  strip->SetColor(transparent ? engine::Color(0, 0, 0, 0) : engine::Color(1, 1, 1, 1));
}

// Must be paired with TimeScaleOn: a second call in between would save 0 as the scale to restore,
// and the game would stay stopped.
void AdsManager::TimeScaleOff() {
  _onDisplayTimeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn() { engine::Time::SetTimeScale(_onDisplayTimeScale); }

void AdsManager::PauseMusic(bool paused) {
  SoundManager* sound = vtManager()->soundManager.Get();
  if (!sound) return;
  if (paused) {
    sound->PauseMusic();
  } else {
    sound->UnPauseMusic();
  }
}

// Without a provider this goes straight to the privacy page. The geography comes from the
// configuration that OnInitialized stored.
void AdsManager::DisplayGDPR() {
  if (_provider && _sdkConfiguration.consentGeography == engine::AdProvider::ConsentGeography::Gdpr) {
    _provider->ShowConsentFlow();
    return;
  }
  const std::string& url = vtManager()->vtConfig.privacyPolicyUrl;
  if (!engine::SystemBrowser::Open(url)) engine::Log::Warning("ads", "[Ads] the privacy page cannot open: " + url);
}

// A banner is counted as shown at each load, since OnAdDisplayed ignores banners; the full-screen
// formats are counted there instead.
void AdsManager::OnAdLoaded(Format format, const std::string&) {
  if (format != Format::Banner) return;
  if (AnalyticsManager* analytics = vtManager()->analyticsManager.Get()) analytics->BannerShow();
}

// Each failure schedules another load after LOAD_RETRY_DELAY, with no limit on attempts. Banners
// are left out.
void AdsManager::OnAdLoadFailed(Format format, const std::string&, const std::string& error) {
  if (format == Format::Banner) return;
  engine::Log::Info("ads", "[Ads] load failed, retrying: " + error);
  Invoke(format == Format::Rewarded ? "RetryRewarded" : "RetryInterstitial", LOAD_RETRY_DELAY,
         [this, format] { Load(format); });
}

void AdsManager::OnAdDisplayed(Format format, const engine::AdProvider::AdInfo&) {
  if (format == Format::Banner) return;
  AnalyticsManager* analytics = vtManager()->analyticsManager.Get();
  VtDataManager* store = vtManager()->dataManager.Get();
  if (format == Format::Rewarded) {
    // AnalyticsManager reads these flags each frame to keep the frame rate under adverts apart
    // from that of play.
    _rewardedVisible = true;
  } else {
    _interstitialVisible = true;
  }
  TimeScaleOff();
  if (format == Format::Rewarded) {
    if (analytics) analytics->RewardedShow();
    store->IncrementRewardedsNb();
  } else {
    if (analytics) analytics->InterstitialShow();
    store->IncrementInterstitialsNb();
  }
}

// Nothing covered the screen: the music comes back and the caller hears at once, rather than
// waiting for some later advert of that kind to close.
void AdsManager::OnAdDisplayFailed(Format format, const engine::AdProvider::AdInfo&, const std::string& error) {
  if (format == Format::Banner) return;
  engine::Log::Info("ads", "[Ads] display failed, reloading: " + error);
  Load(format);
  // The time scale needs no restoring here, because this class stops time in OnAdDisplayed, not
  // when the advert is requested.
  PauseMusic(false);
  if (format == Format::Rewarded) {
    // The member is emptied before the call, so the action runs once and may itself request
    // another video without its new continuation being wiped.
    if (auto action = std::exchange(aRewarded, nullptr)) action(false);
  } else {
    Show(iInterstitial, false);
    if (auto action = std::exchange(aInterstitial, nullptr)) action();
  }
}

void AdsManager::OnAdClicked(Format format, const engine::AdProvider::AdInfo&) {
  AnalyticsManager* analytics = vtManager()->analyticsManager.Get();
  if (!analytics) return;
  switch (format) {
    case Format::Rewarded: analytics->RewardedClick(); break;
    case Format::Interstitial: analytics->InterstitialClick(); break;
    case Format::Banner: analytics->BannerClick(); break;
  }
}

void AdsManager::OnAdHidden(Format format, const engine::AdProvider::AdInfo&) {
  if (format == Format::Banner) return;
  if (format == Format::Rewarded) {
    _rewardedVisible = false;
  } else {
    _interstitialVisible = false;
  }
  // Time and music are restored and the next load requested before the continuation runs, so the
  // caller resumes in a running game.
  TimeScaleOn();
  Load(format);
  PauseMusic(false);
  if (format == Format::Rewarded) {
    // Passes true only if OnRewardReceived has run since the video was requested; a video closed
    // early gives false.
    if (aRewarded) aRewarded(_finishRewarded);
    if (RewardedResetsDelay()) _delayInterstitial = InterstitialDelay();
  } else {
    Show(iInterstitial, false);
    if (aInterstitial) aInterstitial();
    // The interval is measured from the closing of the advert, not from its request.
    _delayInterstitial = InterstitialDelay();
  }
}

void AdsManager::OnRewardReceived(const engine::AdProvider::AdInfo&) { _finishRewarded = true; }

void AdsManager::OnAdRevenuePaid(Format format, const engine::AdProvider::AdInfo& info) {
  if (AnalyticsManager* analytics = vtManager()->analyticsManager.Get()) {
    // GetSession opens a session if none is running, so a late impression is still recorded.
    // Formats other than rewarded and interstitial go to the banner list.
    AnalyticsManager::SessionData& session = analytics->GetSession();
    auto& records = format == Format::Rewarded       ? session.ads_rewarded
                    : format == Format::Interstitial ? session.ads_interstitial
                                                     : session.ads_banner;
    records.push_back(OnAdRevenuePaidEvent(info.adUnitId, info));
  }
  ReportRevenue(info);
}

AnalyticsManager::AdRevenueData AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                                                 const engine::AdProvider::AdInfo& adInfo) const {
  // The values are matched by position, so their order must follow the members of
  // AnalyticsRevenueData. Revenue is narrowed to float here, while ReportRevenue sums in double.
  return {static_cast<float>(adInfo.revenue),
          _sdkConfiguration.countryCode,
          adInfo.networkName,
          adUnitId,
          adInfo.networkPlacement,
          adInfo.placement,
          adInfo.creativeId};
}

void AdsManager::ReportRevenue(const engine::AdProvider::AdInfo& info) {
  const std::string key = info.format + info.networkName + _sdkConfiguration.countryCode;
  double revenue = info.revenue;
  VtDataManager* store = vtManager()->dataManager.Get();
  if (auto kept = _tooSmallRevenuesKV.find(key); kept != _tooSmallRevenuesKV.end()) {
    revenue += kept->second;
    // Removed once added to revenue; the branch below puts the new sum back if it is still too
    // small.
    _tooSmallRevenuesKV.erase(kept);
  }
  if (revenue < MIN_REPORTED_REVENUE) {
    _tooSmallRevenuesKV[key] = revenue;
    store->SetKelvaneRevenue(_tooSmallRevenuesKV);
    return;
  }
  if (AnalyticsManager* analytics = vtManager()->analyticsManager.Get()) {
    analytics->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                          {"ad_source", info.networkName},
                                          {"ad_unit_name", info.adUnitId},
                                          {"ad_format", info.format},
                                          {"value", revenue},
                                          {"currency", std::string("USD")}});
  }
  // Saved after the erase, so an amount already reported is not loaded and counted again at the
  // next launch.
  store->SetKelvaneRevenue(_tooSmallRevenuesKV);
}

}  // namespace Vantor::Quillon
