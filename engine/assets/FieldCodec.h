/*
 * Converts component fields between C++ values and scene JSON, with the conversion picked at
 * compile time from the field's type. Read and Write are matching chains of branches, and lists
 * and records call back into them for their elements. Read stops at the first failure, returns
 * false and leaves the message in its context. Write notes the first problem in its context but
 * carries on, putting null for a bad reference and leaving out a bad listener, so the JSON stays
 * well formed. References are resolved while reading, so the objects and components they name must
 * exist by then.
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
Component* FindComponentOfType(const GameObject& object, std::string_view typeName);

// How a component field's value is read from and written to scene data. Values: bools, numbers,
// strings, enums (by name or number), Vector2/Vector3 ([x, y, z]), Quaternion (Euler degrees
// [x, y, z]), Color ([r, g, b] or [r, g, b, a]), lists, records with JsonFields, references to
// objects or components of the same file by path ("Dam/Step1"), assets by resource path, and
// persistent events with their scene listeners.
namespace scene_fields {

// These traits let the branches below recognise a template whatever its argument. Target gives
// back the T of a Ref<T>, which decides how the object is looked up.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPersistentEvent : std::false_type {};
template <class... A>
struct IsPersistentEvent<PersistentEvent<A...>> : std::true_type {};

// Declared ahead for RecordReader and RecordWriter, which call them before their definitions.
// Argument-dependent lookup would not search scene_fields for them.
template <class V>
bool Read(JsonView j, V& v, SceneReadContext& c);
template <class V>
void Write(JsonWriter& w, const V& v, SceneWriteContext& c);

// Fills only as many entries of out as the array has, so the caller's defaults stay in the rest.
// out must have room for maxCount floats and may be partly written on failure, which is why
// callers pass a local array.
inline bool ReadFloats(JsonView j, float* out, size_t minCount, size_t maxCount, const char* expected,
                       SceneReadContext& c) {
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

// Given to a record's JsonFields, which calls it with each field's name and variable. A member
// absent from the JSON leaves the variable as it was, so the record's own defaults hold. After one
// failure the remaining fields are skipped.
struct RecordReader {
  JsonView object;
  SceneReadContext& c;
  bool ok = true;
  template <class V>
  void operator()(const char* name, V& v) {
    if (!ok) return;
    const JsonView member = object.Member(name);
    if (member.IsMissing()) return;
    const size_t length = c.fieldPath.size();
    c.fieldPath += '.';
    c.fieldPath += name;
    ok = Read(member, v, c);
    // Cuts the path back for the next field: "drops[2].count" becomes "drops[2]" again. After a
    // failure it keeps naming the bad value.
    if (ok) c.fieldPath.resize(length);
  }
};

// Takes V& rather than const V& because the same JsonFields serves both reading and writing.
struct RecordWriter {
  JsonWriter& w;
  SceneWriteContext& c;
  template <class V>
  void operator()(const char* name, V& v) {
    w.Key(name);
    Write(w, v, c);
  }
};

// Replaces the event's listeners with those in the list. Each entry is resolved in steps, from
// path to object, to component, to registered method, and the first step that fails ends the read.
// Listeners added before that point stay in the event.
template <class... A>
bool ReadListeners(JsonView j, PersistentEvent<A...>& event, SceneReadContext& c) {
  if (!j.IsArray()) return c.FailValue("a list of listeners", j);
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
    // The pointer form of any_cast gives null unless the stored type is exactly Call, so a method
    // whose arguments are merely convertible does not match.
    if (const auto* exact = std::any_cast<Call>(found)) {
      event.AddPersistentListener(component, method, *exact);
    } else if (const auto* bare = std::any_cast<std::function<void(Component&)>>(found)) {
      // A method without arguments fits any event: the wrapper drops what the event passes. It
      // holds its own copy of the function.
      event.AddPersistentListener(component, method, [call = *bare](Component& t, A...) { call(t); });
    } else {
      return c.Fail("method " + method + " of " + type + " does not take this event's arguments");
    }
  }
  return true;
}

// Number tuples and lists are read into a local first and assigned to v only when complete.
// Records and events are filled in place, so a failure can leave them partly read.
template <class V>
bool Read(JsonView j, V& v, SceneReadContext& c) {
  if constexpr (std::is_enum_v<V>) {
    if (const std::string* name = j.StringPtr()) {
      // Fail returns false, so the right side of || both records the message and supplies the
      // result.
      return EnumNames<V>::Find(*name, v) || c.Fail("\"" + *name + "\" is not a name of this enum");
    }
    std::string error;
    return Json::ReadFrom(j, v, error) || c.FailValue("an enum name or number", j);
  } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
    std::string error;
    if (Json::ReadFrom(j, v, error)) return true;
    // With no space in the message, find gives npos, and npos + 1 wraps to 0, which keeps the
    // whole text.
    return c.Fail(error.substr(error.find(' ') + 1));  // drop the "$:" of the JSON reader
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
    // Alpha starts at 1 and stays so when only three numbers are given: [1, 0, 0] becomes {1, 0,
    // 0, 1}.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, "[r, g, b] or [r, g, b, a]", c)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    if (j.IsNull()) {
      v = nullptr;
      return true;
    }
    const std::string* path = j.StringPtr();
    if (!path) return c.FailValue("null or the path of an object of this file", j);
    GameObject* object = c.FindObject(*path);
    if (!object) return c.Fail("dangling reference: \"" + *path + "\" is not an object of this file");
    if constexpr (std::is_same_v<T, GameObject>) {
      v = object;
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = object->transform();
    } else {
      T* component = object->GetComponent<T>();
      if (!component) return c.Fail("dangling reference: \"" + *path + "\" has no component of the field's type");
      v = component;
    }
    return true;
  } else if constexpr (IsSharedPtr<V>::value) {
    if (j.IsNull()) {
      v = nullptr;
      return true;
    }
    const std::string* path = j.StringPtr();
    if (!path) return c.FailValue("null or a resource path", j);
    auto asset = Resources::Load<typename V::element_type>(*path);
    // Load gives null for a missing file, a refused path and a failed loader alike, so all of them
    // end in this message.
    if (!asset) return c.Fail("no asset of the field's type at \"" + *path + "\"");
    v = std::move(asset);
    return true;
  } else if constexpr (IsPersistentEvent<V>::value) {
    return ReadListeners(j, v, c);
  } else if constexpr (json_detail::IsVector<V>::value) {
    if (!j.IsArray()) return c.FailValue("a list", j);
    // Elements start from their default values, not from what v held before, so a member missing
    // from a record in the list takes the type's default.
    V list(j.Size());
    const size_t length = c.fieldPath.size();
    for (size_t i = 0; i < list.size(); ++i) {
      // For the third element "drops" becomes "drops[2]". The path returns to the same length
      // after each element, so that length is measured once.
      c.fieldPath += '[' + std::to_string(i) + ']';
      if (!Read(j[i], list[i], c)) return false;
      c.fieldPath.resize(length);
    }
    v = std::move(list);
    return true;
  } else {
    // The condition depends on V, so it is checked only when a field of such a type is actually
    // used.
    static_assert(json_detail::Record<V>, "unsupported scene field type");
    if (!j.IsObject()) return c.FailValue("an object", j);
    RecordReader fields{j, c};
    v.JsonFields(fields);
    return fields.ok;
  }
}

template <class V>
void Write(JsonWriter& w, const V& v, SceneWriteContext& c) {
  if constexpr (std::is_enum_v<V>) {
    // A value without a registered name is still written, through the plain JSON writer.
    if (const std::string* name = EnumNames<V>::NameOf(v)) {
      w.String(*name);
    } else {
      Json::WriteTo(w, v);
    }
  } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
    Json::WriteTo(w, v);
  } else if constexpr (std::is_same_v<V, Vector2>) {
    WriteFloats(w, {v.x, v.y});
  } else if constexpr (std::is_same_v<V, Vector3>) {
    WriteFloats(w, {v.x, v.y, v.z});
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    // Several angle triples describe one rotation, so these may differ from the ones in the file
    // that was read.
    const Vector3 e = v.EulerAngles();
    WriteFloats(w, {e.x, e.y, e.z});
  } else if constexpr (std::is_same_v<V, Color>) {
    WriteFloats(w, {v.r, v.g, v.b, v.a});
  } else if constexpr (IsRef<V>::value) {
    const Object* target = v.GetObject();
    const GameObject* object = nullptr;
    // Casting a null pointer leaves it null, so only the component case, which calls through the
    // pointer, needs a test first.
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
      c.Fail("refers to " + object->name() + ", which is not in what is being written");
      w.Null();
    }
  } else if constexpr (IsSharedPtr<V>::value) {
    // Can be asked before v is tested, because PathOf answers a null pointer with an empty string.
    const std::string path = Resources::PathOf(v.get());
    if (!v) {
      w.Null();
    } else if (!path.empty()) {
      w.String(path);
    } else {
      c.Fail("holds an asset that was not loaded by path");
      w.Null();
    }
  } else if constexpr (IsPersistentEvent<V>::value) {
    w.BeginArray();
    for (const auto& listener : v.PersistentListeners()) {
      std::string path;
      const Component* target = listener.target.Get();
      // Tested before BeginObject, so a listener that is left out leaves no half-written object in
      // the array.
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
  } else if constexpr (json_detail::IsVector<V>::value) {
    w.BeginArray();
    for (const auto& e : v) Write(w, e, c);
    w.EndArray();
  } else {
    static_assert(json_detail::Record<V>, "unsupported scene field type");
    w.BeginObject();
    RecordWriter fields{w, c};
    const_cast<V&>(v).JsonFields(fields);  // writing never changes the record
    w.EndObject();
  }
}

}  // namespace scene_fields
}  // namespace engine
