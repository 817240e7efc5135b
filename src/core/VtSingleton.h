#pragma once

#include "engine/scene/World.h"
#include "src/core/VtBehaviour.h"

namespace Vantor {

// A component of which only one may live: the first wins, later ones destroy their object.
template <class T>
class VtSingleton : public VtBehaviour {
 public:
  static T* Instance() { return s_instance.Get(); }
  static void ResetInstance() { s_instance = nullptr; }

 protected:
  void Awake() override {
    VtBehaviour::Awake();
    if (s_instance) {
      engine::Destroy(gameObject());
      return;
    }
    s_instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace Vantor
