#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Lifetime.h"
#include "engine/scene/Object.h"

namespace engine {

class CloneContext;

// Untyped part of a handle, so that Instantiate can re-point handles inside a copy.
class RefBase {
 public:
  Object* GetObject() const { return static_cast<Object*>(_watch.Target()); }
  explicit operator bool() const { return _watch.Alive(); }

 protected:
  RefBase() = default;
  explicit RefBase(Object* o) : _watch(o ? o->GetLifetime() : nullptr) {}
  RefBase(const RefBase& o);
  RefBase& operator=(const RefBase& o);
  ~RefBase();
  void SetObject(Object* o) { _watch = LifetimeWatch{o ? o->GetLifetime() : nullptr}; }

 private:
  friend class CloneContext;
  LifetimeWatch _watch;
};

// A handle to a game object or component that tests empty once it has been destroyed
// (the engine's null test). Components keep their references to other objects as Refs.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : RefBase(o.Get()) {}
  Ref(const Ref&) = default;
  Ref& operator=(const Ref&) = default;

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return GetObject() == o.GetObject();
  }
};

}  // namespace engine
