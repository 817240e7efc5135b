#pragma once

#include <string_view>

namespace engine {

class AnimationClip;

// Names of the moments clips announce through Component::OnAnimationEvent.
namespace AnimationEvents {
inline constexpr std::string_view FOOTSTEP = "Footstep";  // a foot touches the ground (walk, run)
inline constexpr std::string_view SWIM = "Swim";          // a paddle stroke
inline constexpr std::string_view WING = "Wing";          // a wing beat
}  // namespace AnimationEvents

// The game's clips, made of simple motions of the model's parts (see ModelPart).
namespace ProceduralClips {
const AnimationClip& Idle();    // slow breathing, head and tail drifting
const AnimationClip& Walk();    // body bob and diagonal leg swing; a footstep each step, two per cycle
const AnimationClip& Run();     // a faster, bigger walk leaning forward
const AnimationClip& Swim();    // paddling with a rolling body; one stroke per cycle
const AnimationClip& Fly();     // wing flaps with tucked legs; one beat per cycle
const AnimationClip& Mine();    // a chop of the head and a dip of the body, once
const AnimationClip& Attack();  // a lunge forward and back, once
const AnimationClip& Die();     // a flop onto the side, held
const AnimationClip& Jump();    // crouch, leap and land, once
}  // namespace ProceduralClips

}  // namespace engine
