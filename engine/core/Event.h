#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// Multicast callback raised synchronously in subscription order.
// During a raise, handlers added are not called until the next raise and handlers removed are
// no longer called. A handler subscribed with an owner is skipped and dropped once the owner dies,
// so a destroyed component is never called back. Copying an event gives one with no subscribers.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Id Subscribe(Handler handler) { return Add(std::move(handler), LifetimeWatch{}, false); }
  Id Subscribe(Lifetime* owner, Handler handler) { return Add(std::move(handler), LifetimeWatch{owner}, true); }
  void Unsubscribe(Id id) {
    for (auto& e : _entries) {
      if (e->id == id && e->live) {
        e->live = false;
        _dirty = true;
      }
    }
    Compact();
  }
  void Clear() {
    for (auto& e : _entries) e->live = false;
    _dirty = true;
    Compact();
  }
  bool Empty() const { return Count() == 0; }
  int Count() const {
    int n = 0;
    for (const auto& e : _entries) n += Callable(*e) ? 1 : 0;
    return n;
  }

  template <class... A>
  void Raise(A&&... args) {
    ++_raising;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *_entries[i];
      if (Callable(e)) e.handler(args...);
    }
    --_raising;
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    LifetimeWatch owner;
    bool owned;
    bool live = true;
  };

  static bool Callable(const Entry& e) { return e.live && (!e.owned || e.owner.Alive()); }

  Id Add(Handler handler, LifetimeWatch owner, bool owned) {
    const Id id = _nextId++;
    _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), std::move(owner), owned}));
    return id;
  }

  void Compact() {
    if (_raising > 0) return;
    if (!_dirty) {
      bool anyDead = false;
      for (const auto& e : _entries) anyDead |= e->owned && !e->owner.Alive();
      if (!anyDead) return;
    }
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !Callable(*e); });
    _dirty = false;
  }

  // Entries are heap-held so that a handler running during a raise never moves.
  std::vector<std::unique_ptr<Entry>> _entries;
  Id _nextId = 1;
  int _raising = 0;
  bool _dirty = false;
};

}  // namespace engine
