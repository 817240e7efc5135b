#pragma once

#include <cstdint>

namespace engine {

// Shared record of whether something still exists. The owner ends it when it dies;
// watchers (handles, event subscriptions) keep the record alive and see the end.
// Single-threaded by design: the whole game runs on the main thread.
class Lifetime {
 public:
  static Lifetime* Create(void* target) { return new Lifetime(target); }

  void* Target() const { return _target; }
  bool Alive() const { return _target != nullptr; }

  void Retain() { ++_watchers; }
  void Release() {
    if (--_watchers == 0 && _target == nullptr) delete this;
  }
  // Called once by the owner when it dies.
  void End() {
    _target = nullptr;
    if (_watchers == 0) delete this;
  }

 private:
  explicit Lifetime(void* target) : _target(target) {}
  void* _target;
  uint32_t _watchers = 0;
};

// A watcher of a Lifetime: tests empty once the owner has died.
class LifetimeWatch {
 public:
  LifetimeWatch() = default;
  explicit LifetimeWatch(Lifetime* l) : _l(l) {
    if (_l) _l->Retain();
  }
  LifetimeWatch(const LifetimeWatch& o) : LifetimeWatch(o._l) {}
  LifetimeWatch(LifetimeWatch&& o) noexcept : _l(o._l) { o._l = nullptr; }
  LifetimeWatch& operator=(LifetimeWatch o) noexcept {
    Lifetime* t = _l;
    _l = o._l;
    o._l = t;
    return *this;
  }
  ~LifetimeWatch() {
    if (_l) _l->Release();
  }

  bool Alive() const { return _l && _l->Alive(); }
  void* Target() const { return _l ? _l->Target() : nullptr; }
  Lifetime* Get() const { return _l; }

 private:
  Lifetime* _l = nullptr;
};

}  // namespace engine
