#pragma once

#include "engine/scene/Component.h"

namespace Vantor::Quillon {

class VtManager;

// Base of the kit managers: the root manager reference they share and the quit/destroy handling
// that mirrors the game's base behaviour.
class BaseManager : public engine::Component {
 public:
  static VtManager* vtManager();

 protected:
  static void SetVtManager(VtManager* manager);
  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroy() override {
    if (!isQuitting) OnDestroyNotQuitting();
  }
  virtual void OnDestroyNotQuitting() {}

  bool isQuitting = false;

 private:
  static engine::Ref<VtManager>& VTMANAGER();
};

}  // namespace Vantor::Quillon
