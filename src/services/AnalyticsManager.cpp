/*
 * Writes game starts, finishes and named events to the log. OnGameFinished takes its level from
 * the last OnGameStarted, so the start must be reported first; before that the level reads 0.
 */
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

void AnalyticsManager::LogEvent(const std::string& name) {
  // Repeated names are kept, in order of arrival.
  _events.push_back(name);
  engine::Log::Info("analytics", "event " + name);
}

}  // namespace Vantor::Quillon
