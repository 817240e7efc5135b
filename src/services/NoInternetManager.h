#pragma once

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// The connectivity check; the game plays offline, so checking does nothing here.
class NoInternetManager : public KitManager<NoInternetManager, &VtManager::noInternetManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
  void CheckConnection() {}
};

}  // namespace Vantor::Quillon
