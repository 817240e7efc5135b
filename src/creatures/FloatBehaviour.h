#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Prefab;
class Rigidbody;
}  // namespace engine

namespace Vantor {

// Buoyancy: while water stands above the test point the body is pushed up every physics step.
class FloatBehaviour : public VtBehaviour {
 public:
  static constexpr float WATER_SEARCH_HEIGHT = 20.0f;
  static constexpr float SPLASH_SECONDS = 3.0f;

  static void Describe(engine::ComponentFields<FloatBehaviour>& f);

  float yOffset = 0.0f;  // height above the origin from which water is looked for
  float upForce = 20.0f;
  std::shared_ptr<engine::Prefab> _fxSplash;

  void GoUp();
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
  // A sleeping body has not moved and nothing moved against it (that would have woken it), so
  // what the water probes found last still holds: resting creatures skip them.
  bool Resting() const;

  engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace Vantor
