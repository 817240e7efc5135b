#pragma once

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// Consent screens; this platform shows none.
class GdprManager : public KitManager<GdprManager, &VtManager::gdprManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
};

}  // namespace Vantor::Quillon
