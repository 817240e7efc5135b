#pragma once

#include "src/core/BaseManager.h"
#include "src/core/VtManager.h"

namespace Vantor::Quillon {

// A kit manager that stores itself into its slot of the root manager when created.
template <class Self, engine::Ref<Self> VtManager::*Slot>
class KitManager : public BaseManager {
 protected:
  void Awake() override {
    if (VtManager* root = vtManager()) root->*Slot = static_cast<Self*>(this);
  }
};

}  // namespace Vantor::Quillon
