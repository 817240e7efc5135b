/*
 * Ties a component to its game object, the World and the routine scheduler. Name, tag and
 * transform are read from the owning object, and a change of the enabled flag is reported to the
 * World. Routines and delayed calls go to the current scheduler with this component's pointer, by
 * which they are later found or cancelled.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

// The other fields take their defaults, so a copy has no game object or type until it is attached.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

// Needs an attached component: _gameObject is null until then, constructors included.
Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const {
  // A component merely queued for destruction still counts here; only _dead rules it out.
  return _enabled && !_dead && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_gameObject) World::Current().EnabledChanged(*this);
}

// An override must not call this base version, or the flag would mark its class as having none.
void Component::FixedUpdate() { _noFixedUpdate = true; }
void Component::Update() { _noUpdate = true; }
void Component::LateUpdate() { _noLateUpdate = true; }

RoutineId Component::StartRoutine(Routine routine) {
  if (_dead || !_gameObject || !_gameObject->activeInHierarchy()) {
    Log::Warning("scene", "a routine cannot start on " + (_gameObject ? _gameObject->name() : std::string("?")) +
                              ": its object is inactive");
    // 0 means no routine; StopRoutine ignores it.
    return 0;
  }
  return RoutineScheduler::Current().Start(this, GetLifetime(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (id != 0) RoutineScheduler::Current().Stop(id);
}

void Component::StopAllRoutines() { RoutineScheduler::Current().StopRoutines(this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  RoutineScheduler::Current().Invoke(this, GetLifetime(), std::move(name), delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call) {
  RoutineScheduler::Current().Invoke(this, GetLifetime(), std::move(name), delay, repeatRate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { RoutineScheduler::Current().CancelInvoke(this, name); }

void Component::CancelInvoke() { RoutineScheduler::Current().CancelAllInvokes(this); }

bool Component::IsInvoking(std::string_view name) const { return RoutineScheduler::Current().IsInvoking(this, name); }

}  // namespace engine
