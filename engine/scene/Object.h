#pragma once

#include "engine/core/Lifetime.h"

namespace engine {

// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Its Lifetime lets handles (Ref) and subscriptions see the destruction.
class Object {
 public:
  virtual ~Object() {
    if (_lifetime) _lifetime->End();
  }
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }

  Lifetime* GetLifetime() {
    if (!_lifetime) _lifetime = Lifetime::Create(this);
    return _lifetime;
  }

 protected:
  Object() = default;
  // Ends the lifetime early: handles test empty from now on, though memory is freed later.
  void EndLifetime() {
    if (_lifetime) _lifetime->End();
    _lifetime = nullptr;
  }

 private:
  Lifetime* _lifetime = nullptr;
};

}  // namespace engine
