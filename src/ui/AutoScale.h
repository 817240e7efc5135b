#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Breathes its object's uniform scale up to an end scale and back, for ever.
class AutoScale : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AutoScale>& f);

 protected:
  void Start() override;

 public:  // scene data
  float _endScale = 1.2f;
  float _duration = 1.0f;
};

}  // namespace Vantor
