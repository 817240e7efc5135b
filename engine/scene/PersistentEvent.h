#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// An event whose listeners can come from scene data (a target component and one of its methods)
// as well as from code. Scene listeners are kept when the owner is copied, re-pointed to the copy;
// code listeners are not. Scene listeners run first, then code listeners, each in order added.
template <class... Args>
class PersistentEvent {
 public:
  using Call = std::function<void(Component&, Args...)>;
  using Listener = std::function<void(Args...)>;

  struct PersistentListener {
    Ref<Component> target;
    std::string method;  // for messages and for writing the listener back to scene data
    Call call;
  };

  int AddListener(Listener listener) { return _runtime.Subscribe(std::move(listener)); }
  int AddListener(Lifetime* owner, Listener listener) { return _runtime.Subscribe(owner, std::move(listener)); }
  void RemoveListener(int id) { _runtime.Unsubscribe(id); }
  // Code listeners only; scene listeners stay, as they are part of the data.
  void RemoveAllListeners() { _runtime.Clear(); }

  void AddPersistentListener(Component* target, std::string method, Call call) {
    _persistent.push_back({Ref<Component>(target), std::move(method), std::move(call)});
  }
  const std::vector<PersistentListener>& PersistentListeners() const { return _persistent; }
  int ListenerCount() const { return static_cast<int>(_persistent.size()) + _runtime.Count(); }

  template <class... A>
  void Invoke(A&&... args) {
    for (size_t i = 0; i < _persistent.size(); ++i) {
      // Copy: a listener may change the list.
      Ref<Component> target = _persistent[i].target;
      Call call = _persistent[i].call;
      if (target) call(*target, args...);
    }
    _runtime.Raise(args...);
  }

 private:
  std::vector<PersistentListener> _persistent;
  Event<Args...> _runtime;
};

}  // namespace engine
