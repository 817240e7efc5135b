/*
 * Switches a creature between walking and swimming by a short ray cast down on each update. Swim
 * and StopSwim run only when the answer changes, so the animation flag, the particles, the model's
 * height and the events stay in step with _is_swimming. While Resting() holds nothing is probed
 * and the state stays as it was.
 */
#include "src/creatures/SwimBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void SwimBehaviour::Describe(engine::ComponentFields<SwimBehaviour>& f) {
  f.Include<FloatBehaviour>().Field("_fxSwim", &SwimBehaviour::_fxSwim).Field("_render", &SwimBehaviour::_render);
}

void SwimBehaviour::Awake() {
  FloatBehaviour::Awake();
  _anim = GetComponentInChildren<engine::Animator>(true);
}

void SwimBehaviour::Update() {
  if (Resting()) return;
  // All layers but these two, so the ray passes through players and constructions instead of
  // taking them for the ground.
  static const uint32_t mask = ~engine::LayerMask::GetMask({"Player", "Construction"});
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform()->position(), engine::Vector3::Down(), hit, WATER_PROBE, mask)) {
    const bool water = hit.collider->CompareTag("Water");
    if (!_is_swimming && water) {
      Swim();
    } else if (_is_swimming && !water) {
      StopSwim();
    }
  } else if (_is_swimming) {
    StopSwim();
  }
}

void SwimBehaviour::SinkModel(float by) {
  if (!_render) return;
  // The step is relative, so a running move must finish first. Leaving the water halfway through a
  // sink from 0 jumps to -1.25 and then rises to 0; without this it would start near -0.6 and end
  // too high.
  engine::Tweens::Complete(static_cast<engine::Object*>(_render.Get()));
  engine::Tweens::LocalMoveY(*_render, _render->localPosition().y + by, SINK_TIME);
}

void SwimBehaviour::Swim() {
  OnSwim.Raise();
  if (_anim) _anim->SetBool("Swim", true);
  SinkModel(-MODEL_SINK);
  if (_fxSwim && !_fxSwim->IsPlaying()) _fxSwim->Play();
  _is_swimming = true;
}

void SwimBehaviour::StopSwim() {
  _is_swimming = false;
  if (_fxSwim) _fxSwim->Stop(true, true);
  SinkModel(MODEL_SINK);
  if (_anim) _anim->SetBool("Swim", false);
  OnStopSwim.Raise();
}

void SwimBehaviour::Jump() {
  if (_anim) _anim->SetTrigger("Jump");
  _rb->AddForce({0.0f, JUMP_FORCE, 0.0f}, engine::ForceMode::Impulse);
}

void SwimBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (_is_swimming && collision.collider->CompareTag("Untagged")) Jump();
}

}  // namespace Vantor
