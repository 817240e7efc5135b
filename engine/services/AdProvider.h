#pragma once

#include <string>

namespace engine {

// What the game asks of an advert network and hears back from it: set up once, then load and
// show full-screen adverts per ad unit, and a banner. Every answer arrives later, on the main
// thread, through the listener.
class AdProvider {
 public:
  enum class Format { Interstitial, Rewarded, Banner };
  // Where the user's consent rules come from; only Gdpr asks for the network's own consent flow.
  enum class ConsentGeography { Unknown, Gdpr, Other };

  struct Configuration {
    std::string countryCode;
    ConsentGeography consentGeography = ConsentGeography::Unknown;
  };

  // One advert as the network describes it.
  struct AdInfo {
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    std::string revenuePrecision;
    double revenue = 0.0;
  };

  struct Listener {
    virtual ~Listener() = default;
    virtual void OnInitialized(const Configuration& configuration) = 0;
    virtual void OnAdLoaded(Format format, const std::string& adUnitId) = 0;
    virtual void OnAdLoadFailed(Format format, const std::string& adUnitId, const std::string& error) = 0;
    virtual void OnAdDisplayed(Format format, const AdInfo& info) = 0;
    virtual void OnAdDisplayFailed(Format format, const AdInfo& info, const std::string& error) = 0;
    virtual void OnAdClicked(Format format, const AdInfo& info) = 0;
    virtual void OnAdHidden(Format format, const AdInfo& info) = 0;
    virtual void OnRewardReceived(const AdInfo& info) = 0;
    virtual void OnAdRevenuePaid(Format format, const AdInfo& info) = 0;
  };

  struct Settings {
    std::string sdkKey;  // a secret: never logged
    std::string userId;
    bool verboseLogging = false;
  };

  virtual ~AdProvider() = default;

  virtual void Initialize(const Settings& settings, Listener& listener) = 0;
  virtual void Load(Format format, const std::string& adUnitId) = 0;
  virtual bool IsReady(Format format, const std::string& adUnitId) const = 0;
  virtual void Show(Format format, const std::string& adUnitId) = 0;
  // A banner at the bottom centre of the screen, shown and hidden on request.
  virtual void CreateBanner(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void SetBannerShown(const std::string& adUnitId, bool shown) = 0;
  // The network's consent flow for an existing user.
  virtual void ShowConsentFlow() = 0;
};

}  // namespace engine
