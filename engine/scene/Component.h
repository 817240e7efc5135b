#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
// A component class lists its scene fields once, in a static Describe(ComponentFields<C>&) defined
// in its .cpp beside its code (engine/assets/ComponentRegistry.h); its header needs only this.
template <class C>
class ComponentFields;

// A behaviour attached to a game object. The engine calls the protected steps:
// Awake once when first active, OnEnable/OnDisable as it becomes (in)active and enabled,
// Start once before its first update, then FixedUpdate per physics step, Update and LateUpdate
// per frame, OnDestroy at the end. Updates that a class does not override cost nothing.
// Keep references to other objects as Ref<T>: they test empty once the target is destroyed.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  const ComponentType& Type() const { return *_type; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Destroyed (or queued for destruction at the end of the frame).
  bool IsDestroyed() const { return _destroyQueued || _dead; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Routines run until they finish, are stopped, or this component is destroyed or its object
  // becomes inactive; they keep running while the component is merely disabled.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Delayed and repeating calls in game time, found again by name.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;
  // A copy starts a new life: only the enabled flag and the class's own fields carry over.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // false once after the creation step, then true when the application goes to the background.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 public:
  // Contacts, delivered by the physics world after its step to components on the objects involved.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  // A named moment of an animation clip ("Footstep", "Swim", "Wing"), delivered to the model's components.
  virtual void OnAnimationEvent(std::string_view eventName) { (void)eventName; }

 private:
  friend class GameObject;
  friend class World;

  GameObject* _gameObject = nullptr;
  const ComponentType* _type = nullptr;
  unsigned long _sequence = 0;  // creation order, breaking ties of execution order
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not
  bool _started = false;
  bool _startQueued = false;
  bool _pauseNotified = false;
  bool _destroyQueued = false;
  bool _dead = false;
  // Set when the base update ran: the class does not override it, so the loop drops it.
  bool _noFixedUpdate = false;
  bool _noUpdate = false;
  bool _noLateUpdate = false;
};

// The component as a T, or null: the same answer as dynamic_cast, but the class relation is
// looked up by type id after the first cast of each (class, asked-for class) pair.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
    return c;
  } else {
    const int asked = TypeIdOf<std::remove_const_t<T>>();
    const int concrete = c->Type().id;
    int8_t kind = detail::KnownKind(asked, concrete);
    if (kind == detail::KIND_UNKNOWN) {
      T* t = dynamic_cast<T*>(c);
      detail::LearnKind(asked, concrete, t != nullptr);
      return t;
    }
    if (kind == detail::KIND_NO) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);  // an interface beside Component: a cross cast
    }
  }
}

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  _gameObject->GetComponents<T>(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  _gameObject->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
