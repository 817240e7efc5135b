#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

// What the engine knows of a component class: its name, its execution order and how to copy it.
// A class sets its order with `static constexpr int EXECUTION_ORDER = -20;` (default 0):
// lower orders get their creation steps, starts and updates first.
struct ComponentType {
  std::string name;
  int executionOrder = 0;
  Component* (*clone)(const Component&) = nullptr;  // null when the class cannot be copied
};

std::string ComponentTypeNameFromMangled(const char* mangled);

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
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
