/*
 * Finds a record by scanning the vector in order, so the first of several equal keys wins.
 */
#pragma once

#include <string>
#include <vector>

namespace Vantor::Quillon {

// Records found by their Key (a string member function).
class KeyTool {
 public:
  // The pointer aims into keys and must not be used after that vector reallocates or is destroyed.
  template <class T>
  static const T* GetKey(const std::vector<T>& keys, const std::string& key) {
    const int id = GetId(keys, key);
    return id < 0 ? nullptr : &keys[static_cast<size_t>(id)];
  }
  template <class T>
  static int GetId(const std::vector<T>& items, const std::string& key) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Key() == key) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace Vantor::Quillon
