/*
 * Plays the part of an advert network inside the game, answering loads after a delay and drawing
 * their outcomes at random. Initialize stores the listener and seeds the generator; Update then
 * counts down the start-up delay, and only after that the pending loads, the banner timer and the
 * advert on screen. Load starts a timer, FinishLoad decides its result, Show uses up the loaded
 * slot, and Close frees the screen for the next advert. Initialize must come before Show, which
 * calls the listener without testing it.
 */
#include "src/services/HouseAdProvider.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/VtManager.h"
#include "src/services/HouseAdCards.h"
#include "src/services/HouseAdSettings.h"

namespace Vantor::Quillon {

namespace {
// Indexed by the value of Format, so the order must follow that enum. The same words are the keys
// of HouseAdSettings::prices; a format without an entry there reports a revenue of 0.
constexpr const char* FORMAT_NAMES[] = {"INTER", "REWARDED", "BANNER"};
constexpr float PULSE = 0.08f;
constexpr float ICON_TURN_DEGREES_PER_SECOND = 40.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void HouseAdProvider::Describe(engine::ComponentFields<HouseAdProvider>& f) {
  f.Field("_screen", &HouseAdProvider::_screen)
      .Field("_card", &HouseAdProvider::_card)
      .Field("_icon", &HouseAdProvider::_icon)
      .Field("_title", &HouseAdProvider::_title)
      .Field("_line", &HouseAdProvider::_line)
      .Field("_countdown", &HouseAdProvider::_countdown)
      .Field("_progress", &HouseAdProvider::_progress)
      .Field("_cardButton", &HouseAdProvider::_cardButton)
      .Field("_closeButton", &HouseAdProvider::_closeButton)
      .Field("_banner", &HouseAdProvider::_banner)
      .Field("_bannerText", &HouseAdProvider::_bannerText)
      .Field("_bannerButton", &HouseAdProvider::_bannerButton);
}

void HouseAdProvider::Awake() {
  SetShown(_screen, false);
  SetShown(_banner, false);
  if (_closeButton) _closeButton->onClick().AddListener(GetLifetime(), [this] { Close(); });
  if (_cardButton) {
    _cardButton->onClick().AddListener(GetLifetime(), [this] {
      if (_listener && IsShowing())
        _listener->OnAdClicked(static_cast<Format>(_showing), Info(static_cast<Format>(_showing)));
    });
  }
  if (_bannerButton) {
    _bannerButton->onClick().AddListener(GetLifetime(), [this] {
      if (_listener && _bannerShown) _listener->OnAdClicked(Format::Banner, Info(Format::Banner));
    });
  }
}

const HouseAdSettings& HouseAdProvider::settings() const { return vtManager()->vtConfig.houseAds; }

void HouseAdProvider::Initialize(const Settings& sdk, Listener& listener) {
  _listener = &listener;
  const uint64_t seed = settings().seed != 0 ? settings().seed : (uint64_t{engine::Random::NextUInt()} << 32 | 1u);
  // splitmix64 spreads any seed, 0 included, into a usable xorshift state.
  uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  // The lowest bit is forced on because an xorshift state of 0 would stay 0, and so would every
  // draw.
  _random = (z ^ (z >> 31)) | 1u;
  _initLeft = settings().loadLatency;
  if (sdk.verboseLogging) engine::Log::Info("ads", "[House] starting for user " + sdk.userId);
}

// Returns a value from 0 up to but not including 1: the shift by 40 keeps the top 24 of 64 bits,
// which a float holds exactly, and they are divided by 2^24. The largest draw is 16777215 /
// 16777216, so a rate of 0 never hits and a rate of 1 always does.
float HouseAdProvider::NextUniform() {
  _random ^= _random >> 12;
  _random ^= _random << 25;
  _random ^= _random >> 27;
  return static_cast<float>((_random * 0x2545F4914F6CDD1DULL) >> 40) / static_cast<float>(1 << 24);
}

// Only starts the timer; the answer comes from Update, so the listener is never called from inside
// Load. A slot that is ready or already loading takes the new id without starting again.
void HouseAdProvider::Load(Format format, const std::string& adUnitId) {
  Slot& slot = SlotOf(format);
  slot.adUnitId = adUnitId;
  if (slot.ready || slot.loadLeft >= 0.0f) return;
  slot.loadLeft = settings().loadLatency;
}

bool HouseAdProvider::IsReady(Format format, const std::string& adUnitId) const {
  const Slot& slot = _slots[static_cast<int>(format)];
  return slot.ready && slot.adUnitId == adUnitId;
}

engine::AdProvider::AdInfo HouseAdProvider::Info(Format format) const {
  const auto kind = static_cast<size_t>(format);
  AdInfo info;
  info.adUnitId = _slots[kind].adUnitId;
  info.format = FORMAT_NAMES[kind];
  info.networkName = NETWORK_NAME;
  info.networkPlacement = format == Format::Banner ? _bannerPlacement : "house-" + std::string(FORMAT_NAMES[kind]);
  info.placement = format == Format::Banner ? _bannerPlacement : "";
  info.creativeId = HOUSE_AD_CARDS[static_cast<size_t>(_cardIndex)].title;
  info.revenuePrecision = "estimated";
  const auto price = settings().prices.find(info.format);
  info.revenue = price != settings().prices.end() ? price->second : 0.0;
  return info;
}

// Two draws decide the result, the second only when the first passes. With the default rates 5%
// fail outright, 0.95 * 0.05 = 4.75% find no advert and 90.25% load. The slot no longer counts as
// loading when the listener is called, so after a failure the callback may call Load again at
// once.
void HouseAdProvider::FinishLoad(Format format) {
  Slot& slot = SlotOf(format);
  slot.loadLeft = -1.0f;
  if (NextUniform() < settings().loadFailureRate) {
    _listener->OnAdLoadFailed(format, slot.adUnitId, "network error");
  } else if (NextUniform() >= settings().fillRate) {
    _listener->OnAdLoadFailed(format, slot.adUnitId, "no fill");
  } else {
    slot.ready = true;
    _listener->OnAdLoaded(format, slot.adUnitId);
  }
}

void HouseAdProvider::Show(Format format, const std::string& adUnitId) {
  Slot& slot = SlotOf(format);
  if (!IsReady(format, adUnitId) || IsShowing()) {
    _listener->OnAdDisplayFailed(format, Info(format), "not ready");
    return;
  }
  // Spent before the display draw, so a failed display also uses up the advert and needs a new
  // Load. A show refused above because another advert is up leaves its slot ready.
  slot.ready = false;
  if (NextUniform() < settings().displayFailureRate) {
    _listener->OnAdDisplayFailed(format, Info(format), "display failed");
    return;
  }
  _showing = static_cast<int>(format);
  _elapsed = 0.0f;
  _shownSeconds = -1;
  _rewardGiven = false;
  // Even the largest draw times 10 stays just under 10 in float, so the index ends at 9.
  ShowCard(static_cast<int>(NextUniform() * static_cast<float>(HOUSE_AD_CARDS.size())));
  // Paints the first frame before the screen appears. The -1 in _shownSeconds makes it write the
  // countdown even if the last advert ended on the same number.
  UpdateShowing(0.0f);
  SetShown(_screen, true);
  _listener->OnAdDisplayed(format, Info(format));
  _listener->OnAdRevenuePaid(format, Info(format));
}

void HouseAdProvider::ShowCard(int card) {
  _cardIndex = card;
  const HouseAdCard& c = HOUSE_AD_CARDS[static_cast<size_t>(card)];
  if (_card) _card->SetColor(c.colour);
  if (_title) _title->SetText(c.title);
  if (_line) _line->SetText(c.line);
}

// Moves the advert on by dt seconds. With the default settings a rewarded advert at 2.5 of its 5
// seconds shows a bar of 0.5 and "REWARD IN 3", since ceil(2.5) is 3; it pays at 5 and closes
// itself at 5 + 4 = 9.
void HouseAdProvider::UpdateShowing(float dt) {
  const auto format = static_cast<Format>(_showing);
  const bool rewarded = format == Format::Rewarded;
  const float length = rewarded ? settings().rewardedSeconds : settings().interstitialSeconds;
  _elapsed += dt;
  if (_icon) {
    const float pulse = 1.0f + PULSE * std::sin(_elapsed * 2.0f * 3.14159265f);
    _icon->SetLocalScale(engine::Vector3::One() * pulse);
    _icon->SetLocalEulerAngles({0.0f, 0.0f, -ICON_TURN_DEGREES_PER_SECOND * _elapsed});
  }
  if (_progress) _progress->SetFillAmount(length > 0.0f ? _elapsed / length : 1.0f);
  if (rewarded && !_rewardGiven && _elapsed >= length) {
    // Set before the call, so the reward is given once per show however long the card stays up.
    _rewardGiven = true;
    _listener->OnRewardReceived(Info(format));
  }
  // A rewarded advert can be closed from the start, at the cost of the reward if that is early; an
  // interstitial has to run its length first.
  if (_closeButton) _closeButton->gameObject()->SetActive(rewarded || _elapsed >= length);
  const int left = static_cast<int>(std::ceil(length - _elapsed));
  if (_countdown && left != _shownSeconds) {
    _shownSeconds = left;
    if (left > 0) {
      _countdown->SetText(std::string(rewarded ? "REWARD IN " : "CLOSE IN ") + std::to_string(left));
    } else {
      _countdown->SetText(rewarded ? "REWARD EARNED!" : "");
    }
  }
  if (_elapsed >= length + settings().closeAfterSeconds) Close();
}

void HouseAdProvider::Close() {
  if (!IsShowing()) return;
  const auto format = static_cast<Format>(_showing);
  // Cleared before the listener is told, so OnAdHidden may call Show for the next advert. The
  // format is copied first because Info still needs it.
  _showing = -1;
  SetShown(_screen, false);
  _listener->OnAdHidden(format, Info(format));
}

void HouseAdProvider::CreateBanner(const std::string& adUnitId, const std::string& placement) {
  SlotOf(Format::Banner).adUnitId = adUnitId;
  _bannerPlacement = placement;
  _bannerLeft = settings().loadLatency;
}

void HouseAdProvider::SetBannerShown(const std::string&, bool shown) {
  _bannerShown = shown;
  // A banner wanted before its first load stays hidden; RefreshBanner shows it once a load
  // succeeds.
  SetShown(_banner, shown && SlotOf(Format::Banner).ready);
}

void HouseAdProvider::RefreshBanner() {
  // Restarted before the draws, so a failed refresh is tried again after the same interval; until
  // then the former text stays.
  _bannerLeft = settings().bannerRefreshSeconds;
  Slot& slot = SlotOf(Format::Banner);
  if (NextUniform() < settings().loadFailureRate || NextUniform() >= settings().fillRate) {
    _listener->OnAdLoadFailed(Format::Banner, slot.adUnitId, "no fill");
    return;
  }
  slot.ready = true;
  const size_t card = static_cast<size_t>(NextUniform() * static_cast<float>(HOUSE_AD_CARDS.size()));
  if (_bannerText) _bannerText->SetText(std::string(HOUSE_AD_CARDS[card].title) + ": " + HOUSE_AD_CARDS[card].line);
  SetShown(_banner, _bannerShown);
  _listener->OnAdLoaded(Format::Banner, slot.adUnitId);
  if (_bannerShown) _listener->OnAdRevenuePaid(Format::Banner, Info(Format::Banner));
}

// The house has no consent flow of its own; the advert manager opens the privacy page instead.
void HouseAdProvider::ShowConsentFlow() {}

void HouseAdProvider::Update() {
  if (!_listener) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  // Loads and banners asked for earlier wait until the start-up delay is over.
  if (_initLeft >= 0.0f) {
    _initLeft -= dt;
    if (_initLeft < 0.0f) _listener->OnInitialized({settings().countryCode, ConsentGeography::Unknown});
    return;
  }
  for (int k = 0; k < static_cast<int>(_slots.size()); ++k) {
    Slot& slot = _slots[static_cast<size_t>(k)];
    if (slot.loadLeft < 0.0f) continue;
    slot.loadLeft -= dt;
    if (slot.loadLeft < 0.0f) FinishLoad(static_cast<Format>(k));
  }
  if (_bannerLeft >= 0.0f) {
    _bannerLeft -= dt;
    if (_bannerLeft < 0.0f) RefreshBanner();
  }
  if (IsShowing()) UpdateShowing(dt);
}

}  // namespace Vantor::Quillon
