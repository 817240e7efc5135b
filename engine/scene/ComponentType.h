#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// What the engine knows of a component class: its name, its execution order and how to copy it.
// A class sets its order with `static constexpr int EXECUTION_ORDER = -20;` (default 0):
// lower orders get their creation steps, starts and updates first.
struct ComponentType {
  int id = 0;  // small, dense, assigned once per class
  std::string name;
  int executionOrder = 0;
  Component* (*clone)(const Component&) = nullptr;  // null when the class cannot be copied
};

std::string ComponentTypeNameFromMangled(const char* mangled);
int NextComponentTypeId();
int NextAskedTypeId();

// A small integer for any class a lookup asks for (components, their bases, interfaces).
template <class T>
int TypeIdOf() {
  static const int id = NextAskedTypeId();
  return id;
}

namespace detail {
enum : int8_t { KIND_UNKNOWN = 0, KIND_YES = 1, KIND_NO = 2 };
// kinds[asked][concrete]: whether a component class is an asked-for class, learnt once per pair.
inline std::vector<std::vector<int8_t>> kinds;
inline int8_t KnownKind(int asked, int concrete) {
  if (static_cast<size_t>(asked) >= kinds.size()) return KIND_UNKNOWN;
  const std::vector<int8_t>& row = kinds[static_cast<size_t>(asked)];
  return static_cast<size_t>(concrete) < row.size() ? row[static_cast<size_t>(concrete)] : int8_t{KIND_UNKNOWN};
}
void LearnKind(int asked, int concrete, bool is);
}  // namespace detail

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.id = NextComponentTypeId();
    t.name = ComponentTypeNameFromMangled(typeid(T).name());
    if constexpr (requires { T::EXECUTION_ORDER; }) t.executionOrder = T::EXECUTION_ORDER;
    if constexpr (std::is_copy_constructible_v<T>) {
      t.clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    }
    return t;
  }();
  return type;
}

}  // namespace engine
