#pragma once

#include "engine/core/Vector3.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}  // namespace engine

namespace Vantor {

// Swings its object's scale by delta either side of the scale it had when enabled; disabling
// puts that scale back exactly.
class BounceScale : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<BounceScale>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:  // scene data
  float _delta = 0.1f;
  float _duration = 1.0f;
  bool _isYoyo = true;
  engine::Vector3 _initScale = engine::Vector3::One();
};

}  // namespace Vantor
