/*
 * Keeps one list of component descriptions for the whole program and searches it in order of
 * registration, by class name for scene files or by type for code. Register looks a type up before
 * it calls Add, so each type is described once.
 */
#include "engine/assets/ComponentRegistry.h"

#include <deque>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A deque keeps descriptions in place as more are added.
std::deque<ComponentDescription>& Descriptions() {
  // Created on first use, so registration does not depend on the order in which globals are set
  // up.
  static std::deque<ComponentDescription> descriptions;
  return descriptions;
}
}  // namespace

const FieldDescription* ComponentDescription::FindField(std::string_view name) const {
  for (const FieldDescription& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const std::any* ComponentDescription::FindMethod(std::string_view name) const {
  for (const auto& [n, method] : methods) {
    if (n == name) return &method;
  }
  return nullptr;
}

const ComponentDescription* ComponentRegistry::Find(std::string_view name) {
  for (const ComponentDescription& d : Descriptions()) {
    if (d.type->name == name) return &d;
  }
  return nullptr;
}

// Types are compared by address, so two classes that share a name stay distinct here.
const ComponentDescription* ComponentRegistry::Find(const ComponentType& type) {
  for (const ComponentDescription& d : Descriptions()) {
    if (d.type == &type) return &d;
  }
  return nullptr;
}

const ComponentDescription& ComponentRegistry::Add(ComponentDescription description) {
  if (Find(description.type->name)) {
    Log::Error("assets",
               "two component classes are named " + description.type->name + "; scene files will only find the first");
  }
  return Descriptions().emplace_back(std::move(description));
}

// Null both for an unregistered class and for an unknown method. The value holds a std::function
// taking Component& and the method's arguments, and must be cast to exactly that type.
const std::any* FindComponentMethod(const Component& component, std::string_view method) {
  const ComponentDescription* d = ComponentRegistry::Find(component.Type());
  return d ? d->FindMethod(method) : nullptr;
}

Component* FindComponentOfType(const GameObject& object, std::string_view typeName) {
  for (Component* c : object.Components()) {
    if (c->Type().name == typeName && !c->IsDestroyed()) return c;
  }
  return nullptr;
}

}  // namespace engine
