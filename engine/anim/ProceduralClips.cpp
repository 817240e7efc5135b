/*
 * Computes the creature poses from sines and smooth bumps of a clip's progress, and wraps each
 * pose function in a clip with its length, wrap mode and events. Looping poses use waves that come
 * back to their starting value at the end of a cycle, so the loop shows no jump. The functions
 * write only the parts they move and count on AnimationClip::Sample having cleared the pose.
 */
#include "engine/anim/ProceduralClips.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

using P = ModelPart;

// Wave(0.25) is 1 and Wave(0.75) is -1. A phase of 0.25 turns the sine into a cosine, which starts
// at its peak.
float Wave(float time01, float cycles = 1.0f, float phase01 = 0.0f) {
  return std::sin(2.0f * Mathf::PI * (time01 * cycles + phase01));
}

// Eases u from 0 to 1 with no slope at either end; expects u in that range.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }

// 0 → 1 → 0 over the clip, peaking at `peak`.
float Bump(float time01, float from, float peak, float to) {
  // The peak must lie strictly between from and to, since both distances are divisors. Bump(0.15,
  // 0, 0.3, 0.45) has u = 0.5 and gives 0.5.
  if (time01 <= from || time01 >= to) return 0.0f;
  const float u = time01 < peak ? (time01 - from) / (peak - from) : (to - time01) / (to - peak);
  return Smooth(u);
}

// Diagonal pairs swing together, as four-legged animals walk.
void SwingLegs(ModelPose& pose, float time01, float degrees) {
  const float s = Wave(time01) * degrees;
  pose[P::LegFL].euler.x = s;
  pose[P::LegBR].euler.x = s;
  pose[P::LegFR].euler.x = -s;
  pose[P::LegBL].euler.x = -s;
}

void IdlePose(float t, ModelPose& pose) {
  pose[P::Body].position.y = 0.015f * Wave(t);
  pose[P::Body].euler.x = 1.0f * Wave(t);
  pose[P::Head].euler.x = -3.0f * Wave(t, 1.0f, 0.15f);
  // Half a wave per cycle runs 0, 1, 0, so the head turns to one side only and is back in the
  // middle when the loop restarts.
  pose[P::Head].euler.y = 6.0f * Wave(t, 0.5f);
  pose[P::Tail].euler.y = 8.0f * Wave(t);
}

// The body is lowest when a foot lands, at a quarter and three quarters of the cycle.
void WalkPose(float t, ModelPose& pose) {
  SwingLegs(pose, t, 28.0f);
  // The absolute value gives two dips per cycle: 0.05 at t = 0, 0 at 0.25 and 0.05 again at 0.5.
  // The footstep events of Walk sit at the dips, so the two must be changed together.
  pose[P::Body].position.y = 0.05f * std::fabs(std::cos(2.0f * Mathf::PI * t));
  pose[P::Body].euler.z = 2.0f * Wave(t);
  pose[P::Head].euler.x = 3.0f * Wave(t, 2.0f);
  pose[P::Tail].euler.y = 10.0f * Wave(t);
}

void RunPose(float t, ModelPose& pose) {
  SwingLegs(pose, t, 45.0f);
  pose[P::Body].position.y = 0.1f * std::fabs(std::cos(2.0f * Mathf::PI * t));
  pose[P::Body].euler.x = 6.0f;
  pose[P::Head].euler.x = -6.0f + 5.0f * Wave(t, 2.0f);
  pose[P::Tail].euler.x = -10.0f;
  pose[P::Tail].euler.y = 14.0f * Wave(t);
}

void SwimPose(float t, ModelPose& pose) {
  // All four paddle, front and back in turn; the stroke pushes at half cycle.
  const float paddle = 40.0f * Wave(t);
  pose[P::LegFL].euler.x = paddle;
  pose[P::LegFR].euler.x = paddle;
  pose[P::LegBL].euler.x = -paddle;
  pose[P::LegBR].euler.x = -paddle;
  pose[P::Body].euler.z = 5.0f * Wave(t);
  // The quarter phase puts the body highest at the start and lowest at t = 0.5, where the clip's
  // event fires.
  pose[P::Body].position.y = 0.03f * Wave(t, 1.0f, 0.25f);
  pose[P::Head].euler.x = -8.0f;
  pose[P::Tail].euler.y = 20.0f * Wave(t);
}

void FlyPose(float t, ModelPose& pose) {
  const float flap = 45.0f * Wave(t);
  // Opposite signs mirror the wings: at t = 0.25 they stand at 45 and -45 degrees.
  pose[P::WingL].euler.z = flap;
  pose[P::WingR].euler.z = -flap;
  for (P leg : {P::LegFL, P::LegFR}) pose[leg].euler.x = -50.0f;
  for (P leg : {P::LegBL, P::LegBR}) pose[leg].euler.x = 50.0f;
  // The body rises on the down stroke.
  pose[P::Body].position.y = -0.06f * Wave(t);
  pose[P::Tail].euler.x = -15.0f + 5.0f * Wave(t);
}

void MinePose(float t, ModelPose& pose) {
  // Draw back, then bite down hard, then recover.
  const float windUp = Bump(t, 0.0f, 0.3f, 0.45f);
  // Starts before the wind-up has ended, so the head swings through without a stop: -20 degrees at
  // t = 0.3, 40 at t = 0.55.
  const float chop = Bump(t, 0.35f, 0.55f, 1.0f);
  pose[P::Head].euler.x = -20.0f * windUp + 40.0f * chop;
  pose[P::Body].euler.x = -5.0f * windUp + 12.0f * chop;
  pose[P::Body].position.z = 0.08f * chop;
  pose[P::Tail].euler.x = 15.0f * chop;
}

void AttackPose(float t, ModelPose& pose) {
  const float crouch = Bump(t, 0.0f, 0.25f, 0.4f);
  const float lunge = Bump(t, 0.25f, 0.45f, 1.0f);
  // Back by 0.1 at t = 0.25, forward by 0.45 at t = 0.45, and at rest again when the clip ends.
  pose[P::Body].position.z = -0.1f * crouch + 0.45f * lunge;
  pose[P::Body].position.y = -0.05f * crouch + 0.05f * lunge;
  pose[P::Body].euler.x = 8.0f * lunge;
  pose[P::Head].euler.x = 20.0f * lunge;
  for (P leg : {P::LegFL, P::LegFR}) pose[leg].euler.x = -30.0f * lunge;
}

void DiePose(float t, ModelPose& pose) {
  // The fall is over at 70% of the clip and the body then lies still. At t = 0.35, u is 0.5 and
  // the body has rolled 45 degrees.
  const float u = Smooth(Mathf::Clamp01(t / 0.7f));
  pose[P::Body].euler.z = 90.0f * u;
  pose[P::Body].position.y = -0.25f * u;
  pose[P::Head].euler.x = 20.0f * u;
  for (P leg : {P::LegFL, P::LegFR, P::LegBL, P::LegBR}) pose[leg].euler.x = 25.0f * u;
  pose[P::Tail].euler.y = 0.0f;
}

void JumpPose(float t, ModelPose& pose) {
  // One crouch for take-off and one for landing; their ranges do not overlap, so the sum stays
  // within 1.
  const float crouch = Bump(t, 0.0f, 0.15f, 0.3f) + Bump(t, 0.8f, 0.9f, 1.0f);
  const float air = Bump(t, 0.15f, 0.5f, 0.85f);
  pose[P::Body].position.y = -0.08f * crouch + 0.6f * air;
  pose[P::Body].euler.x = -10.0f * air;
  for (P leg : {P::LegFL, P::LegFR}) pose[leg].euler.x = -35.0f * air;
  for (P leg : {P::LegBL, P::LegBR}) pose[leg].euler.x = 35.0f * air;
  pose[P::Tail].euler.x = 20.0f * air;
}

AnimationEventKey Event(float at, std::string_view name) { return {at, std::string(name)}; }

}  // namespace

namespace ProceduralClips {

// Built on the first call and kept until the program ends, so the raw clip pointers in
// AnimatorController's states stay valid. The same holds for the clips below.
const AnimationClip& Idle() {
  static const AnimationClip clip("Idle", 2.5f, AnimationWrap::Loop, IdlePose);
  return clip;
}
const AnimationClip& Walk() {
  static const AnimationClip clip("Walk", 0.5f, AnimationWrap::Loop, WalkPose,
                                  {Event(0.25f, AnimationEvents::FOOTSTEP), Event(0.75f, AnimationEvents::FOOTSTEP)});
  return clip;
}
const AnimationClip& Run() {
  static const AnimationClip clip("Run", 0.36f, AnimationWrap::Loop, RunPose,
                                  {Event(0.25f, AnimationEvents::FOOTSTEP), Event(0.75f, AnimationEvents::FOOTSTEP)});
  return clip;
}
const AnimationClip& Swim() {
  static const AnimationClip clip("Swim", 0.9f, AnimationWrap::Loop, SwimPose, {Event(0.5f, AnimationEvents::SWIM)});
  return clip;
}
const AnimationClip& Fly() {
  static const AnimationClip clip("Fly", 0.3f, AnimationWrap::Loop, FlyPose, {Event(0.25f, AnimationEvents::WING)});
  return clip;
}
const AnimationClip& Mine() {
  // Once hands over to another state at the end; both bumps of the pose are 0 by then, so it
  // leaves from rest.
  static const AnimationClip clip("Mine", 0.4f, AnimationWrap::Once, MinePose);
  return clip;
}
const AnimationClip& Attack() {
  static const AnimationClip clip("Attack", 0.5f, AnimationWrap::Once, AttackPose);
  return clip;
}
const AnimationClip& Die() {
  // Hold keeps the pose of t = 1, the body on its side, until a trigger moves the animator on.
  static const AnimationClip clip("Die", 0.8f, AnimationWrap::Hold, DiePose);
  return clip;
}
const AnimationClip& Jump() {
  // Shared by the controller's Jump and FlyJump states.
  static const AnimationClip clip("Jump", 0.6f, AnimationWrap::Once, JumpPose);
  return clip;
}

}  // namespace ProceduralClips

}  // namespace engine
