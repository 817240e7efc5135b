#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names of an enum's values, so that scene files can say "Stone" instead of 1.
// Register once: EnumNames<ItemType>::Register({{"Wood", ItemType::Wood}, {"Stone", ItemType::Stone}});
template <class E>
class EnumNames {
 public:
  static void Register(std::vector<std::pair<std::string, E>> names) { Table() = std::move(names); }
  static bool Find(std::string_view name, E& out) {
    for (const auto& [n, v] : Table()) {
      if (n == name) {
        out = v;
        return true;
      }
    }
    return false;
  }
  // Null when the value has no name.
  static const std::string* NameOf(E value) {
    for (const auto& [n, v] : Table()) {
      if (v == value) return &n;
    }
    return nullptr;
  }

 private:
  static std::vector<std::pair<std::string, E>>& Table() {
    static std::vector<std::pair<std::string, E>> table;
    return table;
  }
};

}  // namespace engine
