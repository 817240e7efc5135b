#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Rigidbody;
}  // namespace engine

namespace Vantor {

// Footstep, paddle and wing sounds, called by the moments of the beaver's animation clips.
class CharacterAnimationSound : public VtBehaviour {
 public:
  static constexpr uint32_t FOOTSTEP_GROUND_MASK = 1u << 14;
  static constexpr float FOOTSTEP_PROBE = 10.0f;
  static constexpr float SWIM_SOUND_SPEED = 0.2f;

  static void Describe(engine::ComponentFields<CharacterAnimationSound>& f);

  engine::Ref<engine::Rigidbody> _characterRb;

  void FootstepSound();
  void SwimSound();
  void FlySound();

  void OnAnimationEvent(std::string_view eventName) override;
};

}  // namespace Vantor
