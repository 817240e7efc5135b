#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Spins its object about its own up axis at a steady speed.
class AutoRotate : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AutoRotate>& f);

 protected:
  void Update() override;

 public:                  // scene data
  float _speed = 100.0f;  // degrees per second
};

}  // namespace Vantor
