/*
 * Keeps the root manager reference in a function-local static, built on first use and shared by
 * the classes derived from BaseManager.
 */
#include "src/core/BaseManager.h"

#include "src/core/VtManager.h"

namespace Vantor::Quillon {

engine::Ref<VtManager>& BaseManager::VTMANAGER() {
  static engine::Ref<VtManager> manager;
  return manager;
}

VtManager* BaseManager::vtManager() { return VTMANAGER().Get(); }

void BaseManager::SetVtManager(VtManager* manager) { VTMANAGER() = manager; }

}  // namespace Vantor::Quillon
