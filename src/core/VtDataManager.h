/*
 * Gives typed access to values kept under fixed text keys, using the inherited key getters and
 * setters. The accessors hold no copy: a getter reads the store again and supplies a default when
 * the key is absent, so a change is seen by the next reader. Plain counters and switches are
 * handled inline, while the advert and level increments also check milestone lists and may report
 * an event. Awake links the object to the root manager, through which those events are sent.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/core/ADataManager.h"

namespace Vantor::Quillon {

// The kit's store: launch and game counters, player switches, consent, language, the A/B
// sample, advert counters and the attribution milestones.
class VtDataManager : public ADataManager {
 public:
  // Must leave this Awake after the root manager's (-20), because Awake stores this object in the
  // root.
  static constexpr int EXECUTION_ORDER = -15;
  // These strings identify the stored values: after a rename the old value is no longer found and
  // the getter falls back to its default.
  static constexpr const char* PLAYER_LAUNCH_COUNT = "VT_PLAYER_LAUNCH_COUNT";
  static constexpr const char* PLAYER_GAME_COUNT = "VT_PLAYER_GAME_COUNT";
  static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr const char* IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
  static constexpr const char* VIBRATION = "VIBRATION";
  static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr const char* ADSSHOW = "ADSSHOW";
  static constexpr const char* AB_PLAYER_SAMPLE = "VT_PLAYER_SAMPLE";
  static constexpr const char* KELVANE_REVENUE = "KELVANE_REVENUE";
  static constexpr const char* LANGUAGE = "LANGUAGE";
  static constexpr const char* GDPR_ADS = "GDPR_ADS";
  static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
  static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr const char* TIMESTAMP = "TIMESTAMP";
  // A prefix, not a whole key: the event name follows it, as in
  // "MMP_EVENT_10_interstitials_watched".
  static constexpr const char* MMP_EVENT = "MMP_EVENT_";
  // The switches are on until the player changes them.
  static constexpr int DEFAULT_VIBRATION = 1;
  static constexpr int DEFAULT_SOUNDEFFECT = 1;
  static constexpr int DEFAULT_SOUNDMUSIC = 1;

  // Seconds since 1970-01-01 UTC.
  static int GetTimestamp();
  // Seconds since Awake first stored TIMESTAMP. Before that the key reads as 0 and the result is
  // the full time since 1970.
  int GetDiffTimestamp() const { return GetTimestamp() - GetInt(TIMESTAMP, 0); }

  int GetPlayerLaunchCount() const { return GetInt(PLAYER_LAUNCH_COUNT, 0); }
  void SetPlayerLaunchCount(int amount) { SetInt(PLAYER_LAUNCH_COUNT, amount); }
  // VtManager::Start already adds one per start through the setter; calling this as well would
  // count the launch twice.
  void IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }
  int GetPlayerGameCount() const { return GetInt(PLAYER_GAME_COUNT, 0); }
  void SetPlayerGameCount(int amount) { SetInt(PLAYER_GAME_COUNT, amount); }
  // VtManager::OnGameStarted already counts each accepted game start in the same way.
  void IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }
  int GetInterstitialsNb() const { return GetInt(INTERSTITIALS_NB, 0); }
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }
  void IncrementRewardedsNb();

  // Only a stored 1 means on. The first toggle on an untouched store reads the default 1 and
  // writes 0. The sound switches work alike.
  bool GetVibration() const { return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
  void ToggleVibration() { SetInt(VIBRATION, GetVibration() ? 0 : 1); }
  void SetVibration(bool enable) { SetInt(VIBRATION, enable ? 1 : 0); }
  bool GetSoundEffect() const { return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
  void ToggleSoundEffect() { SetInt(SOUNDEFFECT, GetSoundEffect() ? 0 : 1); }
  void SetSoundEffect(bool enable) { SetInt(SOUNDEFFECT, enable ? 1 : 0); }
  bool GetSoundMusic() const { return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
  void ToggleSoundMusic() { SetInt(SOUNDMUSIC, GetSoundMusic() ? 0 : 1); }
  void SetSoundMusic(bool enable) { SetInt(SOUNDMUSIC, enable ? 1 : 0); }
  bool GetAdsShow() const { return GetInt(ADSSHOW, 1) == 1; }

  std::string GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
  void SetAdvertisingId(const std::string& id) { SetString(ADVERTISING_ID, id); }
  bool GetIosConsentFlowShown() const { return GetBool(IOS_CONSENT_SHOWN, false); }
  // One way only: once shown, the flow stays marked as shown.
  void SetIosConsentFlowShown() { SetBool(IOS_CONSENT_SHOWN, true); }

  std::string GetPlayerSample() const { return GetString(AB_PLAYER_SAMPLE, ""); }
  void SetPlayerSample(const std::string& sample) { SetString(AB_PLAYER_SAMPLE, sample); }
  // Asks for the key itself, so a stored sample counts whatever its text.
  bool HasPlayerSample() const { return HasKey(AB_PLAYER_SAMPLE); }
  void DeletePlayerSample() { DeleteKey(AB_PLAYER_SAMPLE); }

  std::map<std::string, double> GetKelvaneRevenue() const;
  // Replaces the whole stored map; to change one entry, get the map, edit it and set it back.
  void SetKelvaneRevenue(const std::map<std::string, double>& revenue);

  std::string GetLanguage() const { return GetString(LANGUAGE, "EN"); }
  void SetLanguage(const std::string& lang) { SetString(LANGUAGE, lang); }
  // Tells a chosen "EN" from the "EN" that GetLanguage returns when nothing is stored.
  bool HasLanguage() const { return HasKey(LANGUAGE); }
  // Both consent getters return true until a choice is stored.
  bool GetGdprAds() const { return GetBool(GDPR_ADS, true); }
  void SetGdprAds(bool consent) { SetBool(GDPR_ADS, consent); }
  bool GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }
  void SetGdprAnalytics(bool analytics) { SetBool(GDPR_ANALYTICS, analytics); }

  // Takes the event name without the "vt_" that the analytics copy carries.
  bool IsMmpEventSent(const std::string& name) const { return GetBool(MMP_EVENT + name, false); }
  void SetMmpEventSent(const std::string& name, bool value) { SetBool(MMP_EVENT + name, value); }

  // A finished game: the level milestone when won, and "vt_level_finished" either way.
  void IncrementLevelPlayed(bool win);

 protected:
  void Awake() override;

 private:
  void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);

  // Order does not matter, since values are compared for equality. A value added later fires only
  // for a player whose count lands on it afterwards.
  std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace Vantor::Quillon
