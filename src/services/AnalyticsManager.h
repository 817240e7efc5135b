#pragma once

#include <string>
#include <vector>

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// The kit's analytics: named events and the game start/finish hooks.
class AnalyticsManager : public KitManager<AnalyticsManager, &VtManager::analyticsManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);
  void LogEvent(const std::string& name);
  const std::vector<std::string>& LoggedEvents() const { return _events; }

 private:
  std::vector<std::string> _events;
  int _level = 0;
};

}  // namespace Vantor::Quillon
