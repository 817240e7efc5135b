#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/core/KitManager.h"

namespace Vantor::Quillon {

// Attribution events. The services start when the advert manager starts them; events sent are
// logged and kept for the run.
class MmpManager : public KitManager<MmpManager, &VtManager::mmpManager> {
 public:
  static constexpr int EXECUTION_ORDER = -15;

  engine::Event<> OnMmpsInit;

  void StartServices();
  bool Started() const { return _started; }
  void SendEvent(const std::string& eventName);
  const std::vector<std::string>& SentEvents() const { return _sent; }

 private:
  bool _started = false;
  std::vector<std::string> _sent;
};

}  // namespace Vantor::Quillon
