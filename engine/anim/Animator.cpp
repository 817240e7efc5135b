/*
 * Turns a state machine of procedural clips into local transforms on a model's named parts. Awake
 * binds the parts and records their rest pose; each Update then picks the state from triggers and
 * bools, advances the clip's time while announcing the events it passes, and writes the rest pose
 * plus the clip's offsets, blended after a state change. These steps share the index of the
 * current state: -1 means none yet, and as an event handler may reset it through SetController, it
 * is checked again once events have fired.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A frame longer than this many cycles of a clip (a huge speed) skips the extra events.
constexpr int MAX_CYCLES_PER_FRAME = 64;

// Depth-first, each child before its own descendants, so of several objects with one name the
// first on that path wins. The root itself is not considered.
Transform* FindDescendant(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

Animator::Animator() : _controller(AnimatorController::Creature()) {}

Animator::Animator(const Animator& other)
    : Component(other),
      _controller(other._controller),
      _speed(other._speed),
      _motionScale(other._motionScale),
      _cullingRadius(other._cullingRadius) {}

void Animator::Describe(ComponentFields<Animator>& fields) {
  fields.Field("speed", &Animator::_speed)
      .Field("motionScale", &Animator::_motionScale)
      .Field("cullingRadius", &Animator::_cullingRadius);
}

// State indices belong to the old controller, so both are dropped and the next Evaluate enters the
// new default state. Bools and triggers are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _current = -1;
  _previous = -1;
}

void Animator::SetSpeed(float speed) { _speed = std::max(speed, 0.0f); }

bool* Animator::Find(Params& params, std::string_view name) {
  for (auto& [n, v] : params) {
    if (n == name) return &v;
  }
  return nullptr;
}

// A name that was never set reads as false.
bool Animator::Get(const Params& params, std::string_view name) {
  for (const auto& [n, v] : params) {
    if (n == name) return v;
  }
  return false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (bool* v = Find(_bools, name)) {
    *v = value;
  } else {
    _bools.emplace_back(std::string(name), value);
  }
}

bool Animator::GetBool(std::string_view name) const { return Get(_bools, name); }

void Animator::SetTrigger(std::string_view name) {
  if (bool* v = Find(_triggers, name)) {
    *v = true;
  } else {
    _triggers.emplace_back(std::string(name), true);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (bool* v = Find(_triggers, name)) *v = false;
}

bool Animator::IsTriggerSet(std::string_view name) const { return Get(_triggers, name); }

// Empty before the first update and just after SetController; the static string keeps the returned
// reference valid.
const std::string& Animator::currentState() const {
  static const std::string NONE;
  if (!_controller || _current < 0) return NONE;
  return _controller->states()[static_cast<size_t>(_current)].name;
}

void Animator::Awake() { Rebind(); }

void Animator::RestorePose() {
  for (Bound& b : _parts) {
    if (!b.part) continue;
    b.part->SetLocalPosition(b.restPosition);
    b.part->SetLocalRotation(b.restRotation);
  }
}

void Animator::Rebind() {
  // Without this, the animated offset of the moment would be taken as part of the rest pose and
  // build up with each rebind.
  if (_bound) RestorePose();
  for (int i = 0; i < MODEL_PART_COUNT; ++i) {
    Transform* part = FindDescendant(*transform(), ModelPartName(static_cast<ModelPart>(i)));
    Bound& b = _parts[static_cast<size_t>(i)];
    b.part = part;
    if (part) {
      b.restPosition = part->localPosition();
      b.restRotation = part->localRotation();
    }
  }
  _bound = true;
}

void Animator::Update() {
  if (!_controller || _controller->states().empty()) return;
  // Held so that an event handler replacing the controller cannot pull it away mid-frame.
  const std::shared_ptr<const AnimatorController> controller = _controller;
  Evaluate();
  Advance(Time::DeltaTime() * _speed);
  // An unseen model skips only this step. After a handler has set a controller there is no current
  // state to pose, so the new one starts next frame.
  if (_controller == controller && _current >= 0 && Seen()) ApplyPose();
}

bool Animator::Seen() const {
  if (_cullingRadius <= 0.0f) return true;
  const Camera* camera = Camera::Main();
  if (!camera) return true;
  // The radius is in the object's own units: 1.5 on an object scaled by 2 is tested as 3.
  const float radius = _cullingRadius * transform()->localToWorldMatrix().MaxAxisScale();
  return camera->SeesSphere(transform()->position(), radius);
}

// The old clip stays frozen at the time it had reached and is what the blend starts from; a
// one-shot that starts over blends from its own earlier pose.
void Animator::Enter(int state, bool byFlag) {
  if (_current >= 0) {
    _previous = _current;
    _previousTime01 = _time01;
    _blend = 0.0f;
  }
  _current = state;
  _enteredByFlag = byFlag;
  _time01 = 0.0f;
}

void Animator::Evaluate() {
  const auto& states = _controller->states();
  if (_current < 0 || _current >= static_cast<int>(states.size())) {
    // Keeps Enter from recording a previous state; the full blend set below then shows the first
    // pose without a crossfade.
    _current = -1;
    Enter(_controller->defaultState(), false);
    _blend = 1.0f;
  }
  // At most one trigger is consumed per frame, the first in state order, and the others stay set.
  // With Attack and Jump both set, Attack enters now and Jump cuts it short next frame.
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    if (s.trigger.empty() || !IsTriggerSet(s.trigger)) continue;
    ResetTrigger(s.trigger);
    // A loop that is already playing just carries on; a one-shot starts over.
    if (static_cast<int>(i) == _current && s.clip->loops()) {
      // Without this, a Swim whose bool has just turned off would fall back to the default state
      // next frame despite its trigger.
      _enteredByFlag = false;
    } else {
      Enter(static_cast<int>(i), false);
    }
    return;
  }
  const AnimatorState& current = states[static_cast<size_t>(_current)];
  const bool oneShot = !current.clip->loops();
  const bool finished = oneShot && _time01 >= 1.0f;
  if (oneShot && !finished) return;
  if (finished && current.clip->wrap() == AnimationWrap::Hold) return;
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    if (s.flag.empty() || !GetBool(s.flag)) continue;
    if (static_cast<int>(i) == _current) {
      // A state entered by its trigger is from now on held by its bool as well, and ends when that
      // turns false.
      _enteredByFlag = true;
    } else {
      Enter(static_cast<int>(i), true);
    }
    return;
  }
  // A loop entered by trigger or as the default falls through here and plays on.
  if (finished || _enteredByFlag) Enter(_controller->defaultState(), false);
}

void Animator::Advance(float seconds) {
  const AnimatorState& state = _controller->states()[static_cast<size_t>(_current)];
  const float from = _time01;
  // A step of 0.02 s moves a 0.5 s clip on by 0.04. The end is left unwrapped for loops so that
  // FireEvents can tell which cycles were crossed.
  float to = from + seconds / state.clip->length();
  if (!state.clip->loops()) to = std::min(to, 1.0f);
  FireEvents(state, from, to);
  if (_current < 0) return;  // a handler replaced the controller
  _time01 = state.clip->loops() ? to - std::floor(to) : to;
  if (_blend < 1.0f) _blend = std::min(1.0f, _blend + seconds / CROSSFADE_SECONDS);
}

void Animator::FireEvents(const AnimatorState& state, float from01, float to01) {
  const auto& events = state.clip->events();
  if (events.empty() || to01 <= from01) return;
  const int lastCycle = std::min(static_cast<int>(std::floor(to01)), MAX_CYCLES_PER_FRAME);
  const auto& components = gameObject()->Components();
  for (int cycle = 0; cycle <= lastCycle; ++cycle) {
    for (const AnimationEventKey& e : events) {
      const float at = static_cast<float>(cycle) + e.time01;
      // The start is excluded and the end included, so an event on a frame boundary fires once.
      // Going from 0.9 to 1.2, an event at 0.1 counts as 1.1 in cycle 1 and fires, while one at
      // 0.9 belonged to the step before.
      if (at <= from01 || at > to01) continue;
      // By index: a handler may add components.
      for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c != this && c->IsActiveAndEnabled()) c->OnAnimationEvent(e.name);
      }
    }
  }
}

void Animator::ApplyPose() {
  const auto& states = _controller->states();
  states[static_cast<size_t>(_current)].clip->Sample(std::min(_time01, 1.0f), _pose);
  const ModelPose* pose = &_pose;
  if (_blend < 1.0f && _previous >= 0 && _previous < static_cast<int>(states.size())) {
    states[static_cast<size_t>(_previous)].clip->Sample(std::min(_previousTime01, 1.0f), _previousPose);
    ModelPose::Lerp(_previousPose, _pose, _blend, _blended);
    pose = &_blended;
  }
  for (int i = 0; i < MODEL_PART_COUNT; ++i) {
    Bound& b = _parts[static_cast<size_t>(i)];
    if (!b.part) continue;
    const PartOffset& o = pose->parts[static_cast<size_t>(i)];
    // Computed from rest each time, so offsets do not accumulate over frames. An offset of 0.1 at
    // a motion scale of 2 moves the part by 0.2.
    b.part->SetLocalPosition(b.restPosition + o.position * _motionScale);
    b.part->SetLocalRotation(b.restRotation * Quaternion::Euler(o.euler));
  }
}

}  // namespace engine
