#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

// The enabled members of one component class, kept by the class itself (added on enable,
// removed on disable), so a search over them never walks the hierarchy.
template <class T>
class LiveSet {
 public:
  void Add(T* item) { _items.push_back(item); }
  void Remove(T* item) {
    const auto found = std::find(_items.begin(), _items.end(), item);
    if (found == _items.end()) return;
    *found = _items.back();
    _items.pop_back();
  }
  std::span<T* const> items() const { return _items; }

 private:
  std::vector<T*> _items;
};

}  // namespace engine
