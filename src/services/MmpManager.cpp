/*
 * Raises the start event a single time and records sent events, whether or not the services have
 * started.
 */
#include "src/services/MmpManager.h"

#include "engine/core/Log.h"
#include "src/core/VtManager.h"

namespace Vantor::Quillon {

void MmpManager::StartServices() {
  if (_started) return;
  // Set before raising, so a listener calling StartServices again returns at once.
  _started = true;
  OnMmpsInit.Raise();
}

void MmpManager::SendEvent(const std::string& eventName) {
  _sent.push_back(eventName);
  engine::Log::Info("kit", "[MMP] event " + eventName);
}

}  // namespace Vantor::Quillon
