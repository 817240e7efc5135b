#pragma once

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// The social SDK bridge; this platform has none.
class FBManager : public KitManager<FBManager, &VtManager::fbManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
};

}  // namespace Vantor::Quillon
