#pragma once

#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// Local notifications; this platform sends none.
class PushNotificationManager : public KitManager<PushNotificationManager, &VtManager::pushNotificationManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;
};

}  // namespace Vantor::Quillon
