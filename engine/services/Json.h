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
// Reads what it can: a member that cannot be read keeps its constructed value and is named in
// problems, and the rest is read on. False (with problems saying why) only when the text is not
// JSON or not the right kind of value at all.
template <class T>
bool ReadLenient(std::string_view text, T& out, std::vector<std::string>& problems);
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
// Only std::string keys match. A map with another key type ends at the static_assert in WriteValue
// and ReadValue.
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

struct AnyFields {
  template <class V>
  void operator()(const char*, V&);
};
template <class T>
concept Record = requires(T& t, AnyFields& f) {
  t.JsonFields(f);
};

// The value walker below serves every codec; a context is its policy. It says which value types
// it reads and writes itself (Handles<T>, with Read and Write), keeps the path of the value being
// read for messages (path), says whether unknown and missing members fail (strict), whether a bad
// member is reset and listed instead (problems), and formats failures (Fail, FailValue). Everything else is walked
// here: bools, numbers, strings, enums as integers, optionals, owned pointers, lists, dictionaries by string and
// records.

// Plain JSON records.
struct ReadContext {
  std::string path = "$";
  std::string error;
  std::vector<std::string>* problems = nullptr;  // set: a member that fails is reset and listed
  bool strict = false;
  template <class T>
  static constexpr bool Handles = false;
  bool Fail(const std::string& message) {
    error = path + ": " + message;
    return false;
  }
  bool FailValue(std::string_view expected, JsonView found) {
    return Fail("expected " + std::string(expected) + ", found " + found.Describe());
  }
};
struct WriteContext {
  template <class T>
  static constexpr bool Handles = false;
};

template <class T, class C>
void WriteValue(JsonWriter& w, const T& v, C& c);
template <class T, class C>
bool ReadValue(JsonView j, T& v, C& c);

template <class C>
struct FieldWriter {
  JsonWriter& w;
  C& c;
  template <class V>
  void operator()(const char* name, V& v) {
    w.Key(name);
    WriteValue(w, v, c);
  }
};

template <class C>
struct FieldReader {
  JsonView object;
  C& c;
  bool ok = true;
  size_t found = 0;  // members of the object the record knows, for the strict check
  template <class V>
  void operator()(const char* name, V& v) {
    if (!ok) return;
    const JsonView member = object.Member(name);
    const size_t length = c.path.size();
    c.path += '.';
    c.path += name;
    if (member.IsMissing()) {
      if (c.strict && !IsOptional<V>::value) {
        ok = c.Fail("missing");
      } else {
        c.path.resize(length);
      }
      return;
    }
    ++found;
    ok = ReadValue(member, v, c);
    if (!ok && c.problems) {
      c.problems->push_back(c.error);
      v = V{};
      ok = true;
    }
    if (ok) c.path.resize(length);
  }
  // In a strict read, names the first member the record does not list.
  template <class T>
  bool NoUnknownMember(T& record) {
    if (!ok || !c.strict || found == object.Size()) return ok;
    for (size_t i = 0; i < object.Size(); ++i) {
      NameCheck check{object.KeyAt(i)};
      record.JsonFields(check);
      if (!check.known) {
        c.path += '.';
        c.path += object.KeyAt(i);
        return c.Fail("unknown member");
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

template <class T, class C>
void WriteValue(JsonWriter& w, const T& v, C& c) {
  if constexpr (C::template Handles<T>) {
    c.Write(w, v);
  } else if constexpr (std::is_same_v<T, bool>) {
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
      WriteValue(w, *v, c);
    } else {
      w.Null();
    }
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& e : v) WriteValue(w, e, c);
    w.EndArray();
  } else if constexpr (IsStringMap<T>::value) {
    w.BeginObject();
    for (const auto& [key, e] : v) {
      w.Key(key);
      WriteValue(w, e, c);
    }
    w.EndObject();
  } else {
    static_assert(Record<T>, "a JSON member must be a value, a list, a dictionary or a record with JsonFields");
    w.BeginObject();
    FieldWriter<C> fields{w, c};
    const_cast<T&>(v).JsonFields(fields);  // writing never changes the record
    w.EndObject();
  }
}

template <class T, class C>
bool ReadValue(JsonView j, T& v, C& c) {
  if constexpr (C::template Handles<T>) {
    return c.Read(j, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return j.GetBool(v) || c.FailValue("true or false", j);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    int64_t n = 0;
    if (!j.GetInt(n)) return c.FailValue("an integer", j);
    if (std::is_unsigned_v<Int>
            ? (n < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            : (n < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
               n > static_cast<int64_t>(std::numeric_limits<Int>::max()))) {
      return c.FailValue("an integer in range", j);
    }
    v = static_cast<T>(static_cast<Int>(n));
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0.0;
    if (!j.GetDouble(d)) return c.FailValue("a number", j);
    // Beyond the type's range the conversion is undefined, and infinity has no JSON form to go back to.
    if (!(d >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max()))) {
      return c.FailValue("a number in range", j);
    }
    v = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return j.GetString(v) || c.FailValue("a string", j);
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
    if (!j.IsArray()) return c.FailValue("a list", j);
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
    if (!j.IsObject()) return c.FailValue("an object", j);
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
    if (!j.IsObject()) return c.FailValue("an object", j);
    FieldReader<C> fields{j, c};
    v.JsonFields(fields);
    return fields.NoUnknownMember(v);
  }
}

}  // namespace json_detail

template <class T>
void Json::WriteTo(JsonWriter& writer, const T& value) {
  json_detail::WriteContext context;
  json_detail::WriteValue(writer, value, context);
}

template <class T>
std::string Json::Write(const T& value) {
  JsonWriter writer;
  WriteTo(writer, value);
  return writer.Take();
}

namespace json_detail {
// Read into a fresh value so that a failure leaves out as it was.
template <class T>
bool ReadInto(JsonView view, T& out, bool strict, std::string& error) {
  ReadContext context;
  context.strict = strict;
  T result{};
  if (!ReadValue(view, result, context)) {
    error = context.error;
    return false;
  }
  out = std::move(result);
  return true;
}
}  // namespace json_detail

template <class T>
bool Json::ReadFrom(JsonView view, T& out, std::string& error) {
  return json_detail::ReadInto(view, out, false, error);
}

template <class T>
bool Json::ReadLenient(std::string_view text, T& out, std::vector<std::string>& problems) {
  JsonDocument document;
  std::string error;
  if (!document.Parse(text, error)) {
    problems.push_back(error);
    return false;
  }
  json_detail::ReadContext context;
  context.problems = &problems;
  T result{};
  if (!json_detail::ReadValue(document.Root(), result, context)) {
    problems.push_back(context.error);
    return false;
  }
  out = std::move(result);
  return true;
}

template <class T>
bool Json::Read(std::string_view text, T& out, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) return false;
  return json_detail::ReadInto(document.Root(), out, false, error);
}

template <class T>
bool Json::ReadStrict(std::string_view text, T& out, std::string& error) {
  JsonDocument document;
  if (!document.Parse(text, error)) return false;
  return json_detail::ReadInto(document.Root(), out, true, error);
}

}  // namespace engine
