/*
 * Converts component field values to scene JSON and back, choosing the form from the C++ type at
 * compile time. Read and Write wrap the caller's context in a small policy object and pass it to
 * the shared JSON walker, which leaves the types in IsSceneValue to the policy. References and
 * listeners are found through the context by object path, so the objects and components they name
 * must exist before fields are read. A read stops at its first error and returns false. A write
 * records the error in the context and carries on.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneContext.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PersistentEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/services/Json.h"

namespace engine {

// Looked up while scene listeners are read (defined with the component registry).
const std::any* FindComponentMethod(const Component& component, std::string_view method);
// Null counts as "no such component" and makes the read or override that asked for it fail.
Component* FindComponentOfType(const GameObject& object, std::string_view typeName);

// How a component field's value is read from and written to scene data. Values: bools, numbers,
// strings, enums (by name or number), Vector2/Vector3 ([x, y, z]), Quaternion (Euler degrees
// [x, y, z]), Color ([r, g, b] or [r, g, b, a]), lists, records with JsonFields, references to
// objects or components of the same file by path ("Dam/Step1"), assets by resource path, and
// persistent events with their scene listeners.
namespace scene_fields {

// Picks out Ref<T> and exposes its T, which decides whether a path resolves to the object itself,
// its transform or one of its components.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
// Matches std::shared_ptr alone; other smart pointers fall through to the walker.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// Matches an event with any argument list, including an empty one.
template <class T>
struct IsPersistentEvent : std::false_type {};
template <class... A>
struct IsPersistentEvent<PersistentEvent<A...>> : std::true_type {};

// The values a scene file writes its own way; the shared value walker does the rest (numbers,
// strings, lists, records).
template <class V>
constexpr bool IsSceneValue =
    std::is_enum_v<V> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Quaternion> ||
    std::is_same_v<V, Color> || IsRef<V>::value || IsSharedPtr<V>::value || IsPersistentEvent<V>::value;

// The walker's policy while a scene file is read: scene values, lenient records, messages
// through the scene's context ("field drops[2]: expected ...").
struct Reading {
  SceneReadContext& scene;
  // Bound to the context's fieldPath, so whatever path the walker sets here appears in the message
  // that Fail builds.
  std::string& path;
  std::string& error;
  static constexpr bool strict = false;
  std::vector<std::string>* problems = nullptr;  // never set: the first bad field fails the file
  template <class V>
  static constexpr bool Handles = IsSceneValue<V>;
  template <class V>
  bool Read(JsonView j, V& v);
  // The context keeps only its first message and returns false, so callers can return the result
  // directly.
  bool Fail(const std::string& message) { return scene.Fail(message); }
  bool FailValue(std::string_view expected, JsonView found) { return scene.FailValue(expected, found); }
};

// The policy for the other direction. It has no failure result: a value that cannot be written is
// noted in the context and replaced by null, or left out if it is a listener.
struct Writing {
  SceneWriteContext& scene;
  template <class V>
  static constexpr bool Handles = IsSceneValue<V>;
  template <class V>
  void Write(JsonWriter& w, const V& v);
};

// A field's value from scene data; false with the context's error set.
template <class V>
bool Read(JsonView j, V& v, SceneReadContext& c) {
  Reading reading{c, c.fieldPath, c.error};
  return json_detail::ReadValue(j, v, reading);
}

// Returns nothing, so a caller learns of a failure only by looking at the context's error
// afterwards.
template <class V>
void Write(JsonWriter& w, const V& v, SceneWriteContext& c) {
  Writing writing{c};
  json_detail::WriteValue(w, v, writing);
}

// Reads between minCount and maxCount numbers into out, which must have room for maxCount. A
// shorter list leaves the rest of out untouched, which is how Color gets its default alpha. After
// a failure out may be partly overwritten, so callers copy from it only on true.
inline bool ReadFloats(JsonView j, float* out, size_t minCount, size_t maxCount, const char* expected,
                       SceneReadContext& c) {
  // The size check comes before the loop because it alone keeps the writes within out.
  if (!j.IsArray() || j.Size() < minCount || j.Size() > maxCount) return c.FailValue(expected, j);
  for (size_t i = 0; i < j.Size(); ++i) {
    double d;
    if (!j[i].GetDouble(d)) return c.FailValue(expected, j);
    out[i] = static_cast<float>(d);
  }
  return true;
}

inline void WriteFloats(JsonWriter& w, std::initializer_list<float> values) {
  w.BeginArray();
  for (float f : values) w.Float(f);
  w.EndArray();
}

// Each listener is resolved in three steps: path to object, type name to component, method name to
// registered callable. The first step that finds nothing fails the whole list.
template <class... A>
bool ReadListeners(JsonView j, PersistentEvent<A...>& event, SceneReadContext& c) {
  if (!j.IsArray()) return c.FailValue("a list of listeners", j);
  // Starts from an empty event, so an override on a template's copy replaces the listeners it came
  // with instead of adding to them.
  event = PersistentEvent<A...>{};
  for (size_t i = 0; i < j.Size(); ++i) {
    const JsonView l = j[i];
    std::string target, type, method;
    if (!l.Member("target").GetString(target) || !l.Member("component").GetString(type) ||
        !l.Member("method").GetString(method)) {
      return c.FailValue("a listener {\"target\": path, \"component\": type, \"method\": name}", l);
    }
    GameObject* object = c.FindObject(target);
    if (!object) return c.Fail("listener target \"" + target + "\" is not an object of this file");
    Component* component = FindComponentOfType(*object, type);
    if (!component) return c.Fail("listener target \"" + target + "\" has no component " + type);
    const std::any* found = FindComponentMethod(*component, method);
    if (!found) return c.Fail("component " + type + " has no registered method " + method);
    using Call = typename PersistentEvent<A...>::Call;
    // any_cast on a pointer gives null on a mismatch instead of throwing, and it matches the
    // stored type exactly without converting. That is why the form without arguments needs its own
    // attempt below.
    if (const auto* exact = std::any_cast<Call>(found)) {
      event.AddPersistentListener(component, method, *exact);
    } else if (const auto* bare = std::any_cast<std::function<void(Component&)>>(found)) {
      // Lets a method without arguments listen to an event that has some: the wrapper accepts the
      // arguments and drops them. It captures a copy of the callable, so it does not depend on the
      // registry's std::any.
      event.AddPersistentListener(component, method, [call = *bare](Component& t, A...) { call(t); });
    } else {
      return c.Fail("method " + method + " of " + type + " does not take this event's arguments");
    }
  }
  return true;
}

// Only the branch for V is compiled. A type added to IsSceneValue needs a branch here and in
// Writing::Write, or the static_assert at the end stops the build.
template <class V>
bool Reading::Read(JsonView j, V& v) {
  SceneReadContext& c = scene;
  if constexpr (std::is_enum_v<V>) {
    if (const std::string* name = j.StringPtr()) {
      // Fail returns false, so this yields true for a known name, and otherwise false with the
      // error recorded.
      return EnumNames<V>::Find(*name, v) || c.Fail("\"" + *name + "\" is not a name of this enum");
    }
    // Receives the parser's own message, which is dropped in favour of one that carries the field
    // path.
    std::string error;
    return Json::ReadFrom(j, v, error) || c.FailValue("an enum name or number", j);
  } else if constexpr (std::is_same_v<V, Vector2>) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2, "[x, y]", c)) return false;
    v = {f[0], f[1]};
    return true;
  } else if constexpr (std::is_same_v<V, Vector3>) {
    float f[3];
    if (!ReadFloats(j, f, 3, 3, "[x, y, z]", c)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    float f[3];
    if (!ReadFloats(j, f, 3, 3, "Euler degrees [x, y, z]", c)) return false;
    v = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  } else if constexpr (std::is_same_v<V, Color>) {
    // Alpha starts at 1, so [1, 0, 0] passes as three numbers and becomes (1, 0, 0, 1).
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, "[r, g, b] or [r, g, b, a]", c)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    // An explicit null clears the reference, so an override can remove one that the template had
    // set.
    if (j.IsNull()) {
      v = nullptr;
      return true;
    }
    const std::string* at = j.StringPtr();
    if (!at) return c.FailValue("null or the path of an object of this file", j);
    GameObject* object = c.FindObject(*at);
    if (!object) return c.Fail("dangling reference: \"" + *at + "\" is not an object of this file");
    if constexpr (std::is_same_v<T, GameObject>) {
      v = object;
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = object->transform();
    } else {
      // The data holds only the object's path; the component is picked by the field's type.
      T* component = object->GetComponent<T>();
      if (!component) return c.Fail("dangling reference: \"" + *at + "\" has no component of the field's type");
      v = component;
    }
    return true;
  } else if constexpr (IsSharedPtr<V>::value) {
    if (j.IsNull()) {
      v = nullptr;
      return true;
    }
    const std::string* at = j.StringPtr();
    if (!at) return c.FailValue("null or a resource path", j);
    // Loads the asset during the read if it is not cached yet. A file that reaches itself through
    // such a field gets null from Resources and fails here.
    auto asset = Resources::Load<typename V::element_type>(*at);
    if (!asset) return c.Fail("no asset of the field's type at \"" + *at + "\"");
    v = std::move(asset);
    return true;
  } else {
    static_assert(IsPersistentEvent<V>::value);
    return ReadListeners(j, v, c);
  }
}

template <class V>
void Writing::Write(JsonWriter& w, const V& v) {
  SceneWriteContext& c = scene;
  if constexpr (std::is_enum_v<V>) {
    // A value without a registered name is written as a number. If two names share a value, the
    // one registered first is written.
    if (const std::string* name = EnumNames<V>::NameOf(v)) {
      w.String(*name);
    } else {
      Json::WriteTo(w, v);
    }
  } else if constexpr (std::is_same_v<V, Vector2>) {
    WriteFloats(w, {v.x, v.y});
  } else if constexpr (std::is_same_v<V, Vector3>) {
    WriteFloats(w, {v.x, v.y, v.z});
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    const Vector3 e = v.EulerAngles();
    WriteFloats(w, {e.x, e.y, e.z});
  } else if constexpr (std::is_same_v<V, Color>) {
    WriteFloats(w, {v.r, v.g, v.b, v.a});
  } else if constexpr (IsRef<V>::value) {
    // The stored pointer is a plain Object, so the field's type decides the cast. A component is
    // written as the path of the object it sits on, and reading finds it again by type.
    const Object* target = v.GetObject();
    const GameObject* object = nullptr;
    if constexpr (std::is_same_v<typename IsRef<V>::Target, GameObject>) {
      object = static_cast<const GameObject*>(target);
    } else if (target) {
      object = static_cast<const Component*>(target)->gameObject();
    }
    std::string path;
    if (!object) {
      w.Null();
    } else if (c.PathOf(*object, path)) {
      w.String(path);
    } else {
      // Null is still written after the error because the key before it needs a value for the JSON
      // to stay well formed.
      c.Fail("refers to " + object->name() + ", which is not in what is being written");
      w.Null();
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    // PathOf accepts null and returns an empty path, so an empty pointer may be passed before it
    // is tested. The test then separates "no asset", which is valid, from an asset without a path,
    // which is an error.
    const std::string path = Resources::PathOf(v.get());
    if (!v) {
      w.Null();
    } else if (!path.empty()) {
      w.String(path);
    } else {
      c.Fail("holds an asset that was not loaded by path");
      w.Null();
    }
  } else {
    static_assert(IsPersistentEvent<V>::value);
    w.BeginArray();
    for (const auto& listener : v.PersistentListeners()) {
      std::string path;
      const Component* target = listener.target.Get();
      // Checked before BeginObject, so a skipped listener leaves no half-written object in the
      // list.
      if (!target || !c.PathOf(*target->gameObject(), path)) {
        c.Fail("a listener's target is not in what is being written");
        continue;
      }
      w.BeginObject();
      w.Key("target");
      w.String(path);
      w.Key("component");
      w.String(target->Type().name);
      w.Key("method");
      w.String(listener.method);
      w.EndObject();
    }
    w.EndArray();
  }
}

}  // namespace scene_fields
}  // namespace engine
