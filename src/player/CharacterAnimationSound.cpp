/*
 * Turns the events of animation clips into sound effects. OnAnimationEvent matches the event name
 * and calls one of three methods, each of which plays one effect through the sound manager; other
 * names are ignored. Footsteps take their sound from the collider underfoot, paddling depends on
 * the body's speed, and wing beats play unconditionally.
 */
#include "src/player/CharacterAnimationSound.h"

#include <cmath>
#include <string>

#include "engine/anim/ProceduralClips.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/core/VtManager.h"
#include "src/services/SoundManager.h"

namespace Vantor {

namespace {
// Ground with neither tag counts as grass, so a footstep that finds a collider always gets a word.
const char* SurfaceWord(const engine::Collider& ground) {
  if (ground.CompareTag("Rock")) return "Sand";
  if (ground.CompareTag("Snow")) return "Snow";
  return "Grass";
}
}  // namespace

void CharacterAnimationSound::Describe(engine::ComponentFields<CharacterAnimationSound>& f) {
  f.Field("_characterRb", &CharacterAnimationSound::_characterRb);
}

void CharacterAnimationSound::OnAnimationEvent(std::string_view eventName) {
  if (eventName == engine::AnimationEvents::FOOTSTEP) {
    FootstepSound();
  } else if (eventName == engine::AnimationEvents::SWIM) {
    SwimSound();
  } else if (eventName == engine::AnimationEvents::WING) {
    FlySound();
  }
}

void CharacterAnimationSound::FootstepSound() {
  engine::RaycastHit hit;
  // Starting one unit up keeps the surface under the ray when the pivot sits at or just below it.
  // The 10-unit probe therefore reaches 9 units below the pivot.
  const engine::Vector3 from = transform()->position() + engine::Vector3::Up();
  if (!engine::Physics::Raycast(from, engine::Vector3::Down(), hit, FOOTSTEP_PROBE, FOOTSTEP_GROUND_MASK)) return;
  const std::string name =
      std::string("Footstep_") + SurfaceWord(*hit.collider) + std::to_string(engine::Random::Range(1, 5));
  vtManager()->soundManager->PlayEffect(name, 0.5f, engine::Random::Range(1.2f, 1.4f), "", 0.03f);
}

void CharacterAnimationSound::SwimSound() {
  const engine::Vector3 v = _characterRb->velocity();
  // Each horizontal axis is tested alone and vertical speed is left out: (0.15, 0.15) stays
  // silent, (0.25, 0) plays.
  if (std::fabs(v.x) <= SWIM_SOUND_SPEED && std::fabs(v.z) <= SWIM_SOUND_SPEED) return;
  vtManager()->soundManager->PlayEffect("Swim" + std::to_string(engine::Random::Range(1, 4)), 0.6f,
                                        engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

void CharacterAnimationSound::FlySound() {
  vtManager()->soundManager->PlayEffect("Wings", 0.6f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

}  // namespace Vantor
