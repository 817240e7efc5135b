/*
 * Keeps the kit's counters in the store and reports milestones. The advert counters save their new
 * value and pass it to CheckMmpEvent, which sends and logs an event when the value is a milestone
 * not yet marked as sent. These paths use the root's mmpManager and analyticsManager unchecked, so
 * both must be in their slots first.
 */
#include "src/core/VtDataManager.h"

#include <chrono>

#include "engine/services/Json.h"

#include "src/core/DataManager.h"
#include "src/core/VtManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/MmpManager.h"

namespace Vantor::Quillon {

void VtDataManager::Awake() {
  VtBehaviour::Awake();
  if (VtManager* root = vtManager()) root->dataManager = this;
  // Written only when absent, so later launches keep the first time stored.
  if (!HasKey(TIMESTAMP)) SetInt(TIMESTAMP, GetTimestamp());
}

int VtDataManager::GetTimestamp() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return static_cast<int>(ms / 1000);
}

void VtDataManager::IncrementInterstitialsNb() {
  const int count = GetInterstitialsNb() + 1;
  SetInt(INTERSTITIALS_NB, count);
  CheckMmpEvent(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

void VtDataManager::IncrementRewardedsNb() {
  const int count = GetRewardedsNb() + 1;
  SetInt(REWARDEDS_NB, count);
  CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void VtDataManager::IncrementLevelPlayed(bool win) {
  // The level is read as it stands now, so advancing it before this call changes which milestone
  // is checked.
  if (win && dataManager()) CheckMmpEvent(dataManager()->GetLevel(), _levelsReachedMilestones, "_level_reached");
  vtManager()->analyticsManager->LogEvent("vt_level_finished");
}

void VtDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString) {
  for (int milestone : milestones) {
    const std::string eventName = std::to_string(value) + endString;
    // The value must equal the milestone: with one at 10, a count of 10 sends
    // "10_interstitials_watched" and 11 sends nothing. The stored mark stops a repeat when the
    // same level is won again.
    if (value == milestone && !IsMmpEventSent(eventName)) {
      vtManager()->mmpManager->SendEvent(eventName);
      SetMmpEventSent(eventName, true);
      vtManager()->analyticsManager->LogEvent("vt_" + eventName);
      return;
    }
  }
}

std::map<std::string, double> VtDataManager::GetKelvaneRevenue() const {
  std::map<std::string, double> revenue;
  std::string error;
  // Unreadable text counts as no revenue kept.
  engine::Json::Read(GetString(KELVANE_REVENUE, "{}"), revenue, error);
  return revenue;
}

void VtDataManager::SetKelvaneRevenue(const std::map<std::string, double>& revenue) {
  SetString(KELVANE_REVENUE, engine::Json::Write(revenue));
}

}  // namespace Vantor::Quillon
