#pragma once

#include "engine/core/Event.h"
#include "src/creatures/FloatBehaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Vantor {

// Swimming for creatures: water under the feet switches it on, anything else (or nothing) off.
// The model sinks into the water while swimming and the swimmer hops out when it bumps the shore.
class SwimBehaviour : public FloatBehaviour {
 public:
  static constexpr float JUMP_FORCE = 2.0f;
  static constexpr float WATER_PROBE = 1.0f;
  static constexpr float MODEL_SINK = 1.25f;
  static constexpr float SINK_TIME = 0.25f;

  static void Describe(engine::ComponentFields<SwimBehaviour>& f);

  engine::Event<> OnSwim;
  engine::Event<> OnStopSwim;

  bool IsSwimming() const { return _is_swimming; }

  engine::Ref<engine::ParticleSystem> _fxSwim;
  engine::Ref<engine::Transform> _render;  // the visible model, sunk while swimming

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Swim();
  void StopSwim();
  void Jump();
  void SinkModel(float by);

  bool _is_swimming = false;
  engine::Ref<engine::Animator> _anim;
};

}  // namespace Vantor
