/*
 * Carries out a requested unload on the next Update, so several requests before it cost one
 * unload, and logs only when the resource bit of activeLogs is set.
 */
#include "src/core/AResourcesManager.h"

#include "src/core/VtManager.h"

namespace Vantor::Quillon {

void AResourcesManager::Update() {
  if (!_needUnload) return;
  _needUnload = false;
  engine::Resources::UnloadUnusedAssets();
}

void AResourcesManager::DebugLog(const std::string& message) const {
  const VtManager* root = VtManager::instance();
  if (root && (root->vtConfig.activeLogs & VtConfig::LOG_RESOURCES) != 0) {
    engine::Log::Info("resources", "[Quillon - Ressource Loader] " + message);
  }
}

}  // namespace Vantor::Quillon
