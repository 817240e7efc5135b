#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/services/JsonDocument.h"
#include "engine/services/JsonWriter.h"

namespace engine {

// Records to and from JSON text. A record lists its members once, in the order they are written:
//
//   struct ItemData {
//     int itemType = 0;
//     int Count = 0;
//     template <class Fields> void JsonFields(Fields& f) { f("itemType", itemType); f("Count", Count); }
//   };
//
// Members may be bools, numbers, strings, enums (written as integers), other records, lists
// (std::vector), dictionaries by string (std::map, written as objects), and std::optional or
// std::unique_ptr of any of these (null when empty). Reading ignores unknown members and leaves
// missing ones at their constructed values; a strict read (hand-written data files) fails on an
// unknown member and on a missing one that is not optional, so a misspelt name cannot pass.
namespace Json {

template <class T>
std::string Write(const T& value);
// Appends to a writer (benchmarks and callers reusing a buffer).
template <class T>
void WriteTo(JsonWriter& writer, const T& value);
// Reads text into out. On error, out is left untouched and error says what and where
// ("$.map.dam.curStep: expected an integer, found the string \"x\"").
template <class T>
bool Read(std::string_view text, T& out, std::string& error);
template <class T>
bool ReadFrom(JsonView view, T& out, std::string& error);
template <class T>
bool ReadStrict(std::string_view text, T& out, std::string& error);

}  // namespace Json

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

struct AnyFields {
  template <class V>
  void operator()(const char*, V&);
};
template <class T>
concept Record = requires(T& t, AnyFields& f) { t.JsonFields(f); };

struct ReadContext {
  std::string path = "$";
  std::string error;
  bool strict = false;
  bool Fail(const std::string& expected, JsonView found) {
    error = path + ": expected " + expected + ", found " + found.Describe();
    return false;
  }
};

template <class T>
void WriteValue(JsonWriter& w, const T& v);
template <class T>
bool ReadValue(JsonView j, T& v, ReadContext& c);

struct FieldWriter {
  JsonWriter& w;
  template <class V>
  void operator()(const char* name, V& v) {
    w.Key(name);
    WriteValue(w, v);
  }
};

struct FieldReader {
  JsonView object;
  ReadContext& c;
  bool ok = true;
  size_t found = 0;  // members of the object the record knows, for the strict check
  template <class V>
  void operator()(const char* name, V& v) {
    if (!ok) return;
    const JsonView member = object.Member(name);
    if (member.IsMissing()) {
      if (c.strict && !IsOptional<V>::value) {
        FailMissing(name);
      }
      return;
    }
    ++found;
    const size_t length = c.path.size();
    c.path += '.';
    c.path += name;
    ok = ReadValue(member, v, c);
    if (ok) c.path.resize(length);
  }
  void FailMissing(const char* name) {
    c.error = c.path + "." + name + ": missing";
    ok = false;
  }
  // In a strict read, names the first member the record does not list.
  template <class T>
  bool NoUnknownMember(T& record) {
    if (!ok || !c.strict || found == object.Size()) return ok;
    for (size_t i = 0; i < object.Size(); ++i) {
      NameCheck check{object.KeyAt(i)};
      record.JsonFields(check);
      if (!check.known) {
        c.error = c.path + "." + std::string(object.KeyAt(i)) + ": unknown member";
        return false;
      }
    }
    return ok;
  }
  struct NameCheck {
    std::string_view key;
    bool known = false;
    template <class V>
    void operator()(const char* name, V&) {
      known |= key == name;
    }
  };
};

template <class T>
void WriteValue(JsonWriter& w, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_enum_v<T>) {
    w.Int(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    w.Uint(v);
  } else if constexpr (std::is_integral_v<T>) {
    w.Int(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Double(v);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    w.String(v);
  } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
    if (v) {
      WriteValue(w, *v);
    } else {
      w.Null();
    }
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& e : v) WriteValue(w, e);
    w.EndArray();
  } else if constexpr (IsStringMap<T>::value) {
    w.BeginObject();
    for (const auto& [key, e] : v) {
      w.Key(key);
      WriteValue(w, e);
    }
    w.EndObject();
  } else {
    static_assert(Record<T>, "a JSON member must be a value, a list, a dictionary or a record with JsonFields");
    w.BeginObject();
    FieldWriter fields{w};
    const_cast<T&>(v).JsonFields(fields);  // writing never changes the record
    w.EndObject();
  }
}

template <class T>
bool ReadValue(JsonView j, T& v, ReadContext& c) {
  if constexpr (std::is_same_v<T, bool>) {
    return j.GetBool(v) || c.Fail("true or false", j);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    int64_t n = 0;
    if (!j.GetInt(n)) return c.Fail("an integer", j);
    if (std::is_unsigned_v<Int> ? (n < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
                                : (n < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
                                   n > static_cast<int64_t>(std::numeric_limits<Int>::max()))) {
      return c.Fail("an integer in range", j);
    }
    v = static_cast<T>(static_cast<Int>(n));
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0.0;
    if (!j.GetDouble(d)) return c.Fail("a number", j);
    v = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return j.GetString(v) || c.Fail("a string", j);
  } else if constexpr (IsOptional<T>::value) {
    if (j.IsNull()) {
      v.reset();
      return true;
    }
    typename T::value_type inner{};
    if (!ReadValue(j, inner, c)) return false;
    v = std::move(inner);
    return true;
  } else if constexpr (IsUniquePtr<T>::value) {
    if (j.IsNull()) {
      v.reset();
      return true;
    }
    auto inner = std::make_unique<typename T::element_type>();
    if (!ReadValue(j, *inner, c)) return false;
    v = std::move(inner);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.IsArray()) return c.Fail("a list", j);
    T list(j.Size());
    const size_t length = c.path.size();
    for (size_t i = 0; i < list.size(); ++i) {
      c.path += '[' + std::to_string(i) + ']';
      if (!ReadValue(j[i], list[i], c)) return false;
      c.path.resize(length);
    }
    v = std::move(list);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.IsObject()) return c.Fail("an object", j);
    T map;
    const size_t length = c.path.size();
    for (size_t i = 0; i < j.Size(); ++i) {
      const std::string key(j.KeyAt(i));
      c.path += '.' + key;
      if (!ReadValue(j.ValueAt(i), map[key], c)) return false;
      c.path.resize(length);
    }
    v = std::move(map);
    return true;
  } else {
    static_assert(Record<T>, "a JSON member must be a value, a list, a dictionary or a record with JsonFields");
    if (!j.IsObject()) return c.Fail("an object", j);
    FieldReader fields{j, c};
    v.JsonFields(fields);
    return fields.NoUnknownMember(v);
  }
}

}  // namespace json_detail

template <class T>
void Json::WriteTo(JsonWriter& writer, const T& value) {
  json_detail::WriteValue(writer, value);
}

template <class T>
std::string Json::Write(const T& value) {
  JsonWriter writer;
  json_detail::WriteValue(writer, value);
  return writer.Take();
}

template <class T>
bool Json::ReadFrom(JsonView view, T& out, std::string& error) {
  // Read into a fresh value so that a failure leaves out as it was.
  json_detail::ReadContext context;
  T result{};
  if (!json_detail::ReadValue(view, result, context)) {
    error = context.error;
    return false;
  }
  out = std::move(result);
  return true;
}

template <class T>
bool Json::Read(std::string_view text, T& out, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) return false;
  return ReadFrom(document.Root(), out, error);
}

template <class T>
bool Json::ReadStrict(std::string_view text, T& out, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) return false;
  json_detail::ReadContext context;
  context.strict = true;
  T result{};
  if (!json_detail::ReadValue(document.Root(), result, context)) {
    error = context.error;
    return false;
  }
  out = std::move(result);
  return true;
}

}  // namespace engine
