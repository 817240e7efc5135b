#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Rigidbody;
}  // namespace engine

namespace Vantor {

// A stronger pull downwards than the world's gravity, whatever the body's mass.
class CustomGravity : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<CustomGravity>& f);

  float Gravity() const { return _gravityForce; }
  float _gravityForce = 5.0f;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace Vantor
