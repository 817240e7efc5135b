#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/ComponentType.h"

namespace engine {

struct FieldDescription {
  std::string name;
  std::function<bool(Component&, JsonView, SceneReadContext&)> read;
  std::function<void(const Component&, JsonWriter&, SceneWriteContext&)> write;
};

// What scene files can say about one component class: how to make one, its fields by name and
// the methods scene listeners may call.
struct ComponentDescription {
  const ComponentType* type = nullptr;
  std::function<Component*()> create;
  std::vector<FieldDescription> fields;
  std::vector<std::pair<std::string, std::any>> methods;

  const FieldDescription* FindField(std::string_view name) const;
  const std::any* FindMethod(std::string_view name) const;
};

// Handed to a class's Describe, which lists its fields once (private ones too, as Describe is a
// member). The header declares it and the class's .cpp defines it, so only the .cpp includes this:
//
//   class Breakable : public Component {              // Breakable.h
//    public:
//     static void Describe(ComponentFields<Breakable>& f);
//    private:
//     float _health = 3;
//   };
//
//   void Breakable::Describe(ComponentFields<Breakable>& f) {   // Breakable.cpp
//     f.Field("health", &Breakable::_health).Field("onBreak", &Breakable::onBreak).Method("Regrow",
//     &Breakable::Regrow);
//   }
//
// A derived class lists its base class's fields with f.Include<Base>().
template <class C>
class ComponentFields {
 public:
  explicit ComponentFields(ComponentDescription& description) : _description(description) {}

  template <class V, class Owner>
  ComponentFields& Field(const char* name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>);
    _description.fields.push_back({name,
                                   [member](Component& c, JsonView j, SceneReadContext& context) {
                                     return scene_fields::Read(j, static_cast<C&>(c).*member, context);
                                   },
                                   [member](const Component& c, JsonWriter& w, SceneWriteContext& context) {
                                     scene_fields::Write(w, static_cast<const C&>(c).*member, context);
                                   }});
    return *this;
  }

  // The fields and methods that a base class describes.
  template <class Base>
  ComponentFields& Include() {
    static_assert(std::is_base_of_v<Base, C>);
    ComponentFields<Base> base(_description);
    Base::Describe(base);
    return *this;
  }

  // A method that scene listeners of events with these arguments (or of any event, when it takes
  // none) may call.
  template <class Owner, class... Args>
  ComponentFields& Method(const char* name, void (Owner::*method)(Args...)) {
    static_assert(std::is_base_of_v<Owner, C>);
    std::function<void(Component&, Args...)> call = [method](Component& c, Args... args) {
      (static_cast<C&>(c).*method)(std::forward<Args>(args)...);
    };
    _description.methods.emplace_back(name, std::any(std::move(call)));
    return *this;
  }

 private:
  ComponentDescription& _description;
};

// Every component class that scene files may name. Subsystems and the game register their
// classes once at start-up (registering again is harmless):
//   ComponentRegistry::Register<Breakable>();
// Files name a class without its namespace, as ComponentType does.
class ComponentRegistry {
 public:
  template <class C>
  static const ComponentDescription& Register() {
    const ComponentType& type = ComponentTypeOf<C>();
    if (const ComponentDescription* known = Find(type)) return *known;
    ComponentDescription description;
    description.type = &type;
    description.create = []() -> Component* { return new C(); };
    if constexpr (requires(ComponentFields<C> & f) { C::Describe(f); }) {
      ComponentFields<C> fields(description);
      C::Describe(fields);
    }
    return Add(std::move(description));
  }

  static const ComponentDescription* Find(std::string_view name);
  static const ComponentDescription* Find(const ComponentType& type);

 private:
  static const ComponentDescription& Add(ComponentDescription description);
};

}  // namespace engine
