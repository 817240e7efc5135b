#include "src/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "src/core/VtManager.h"

namespace Vantor::Quillon {

void AnalyticsManager::OnGameStarted(int level) {
  _level = level;
  engine::Log::Info("analytics", "game started at level " + std::to_string(level));
}

void AnalyticsManager::OnGameFinished(bool levelComplete, float score) {
  engine::Log::Info("analytics", std::string("game finished at level ") + std::to_string(_level) +
                                     (levelComplete ? ", won" : ", lost") + ", score " + std::to_string(score));
}

void AnalyticsManager::LogEvent(const std::string& name, std::vector<EventParameter> parameters) {
  _events.push_back(name);
  _parameters.push_back(std::move(parameters));
  engine::Log::Info("analytics", "event " + name);
}

void AnalyticsManager::AddEvent(const std::string& name, int amount) { _session.events[name] += amount; }

}  // namespace Vantor::Quillon
