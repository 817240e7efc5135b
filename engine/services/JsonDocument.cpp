/*
 * Wraps the JSON library so that its types and exceptions stay inside this source. A document owns
 * the parsed tree, and a view is just a pointer to one node of it. Lookups that find nothing
 * return an empty view, and every accessor accepts one, so lookups can be chained and checked once
 * at the end. The accessors test the node's kind before touching its value, which keeps the
 * library's type errors from being thrown.
 */
#include "engine/services/JsonDocument.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Ordered, so that dictionaries read back in the order they were written.
using Json = nlohmann::ordered_json;
// The header holds nodes as void pointers to stay free of the library. The pointer must not be
// null, so callers check it or kind() first.
const Json& Node(const void* p) { return *static_cast<const Json*>(p); }
}  // namespace

// Living on the heap, the root keeps its address when the document is moved, so existing views
// follow the tree to its new owner. A moved-from document has no Impl and must be assigned to
// before Parse or Root is called.
struct JsonDocument::Impl {
  Json root;
};

JsonDocument::JsonDocument() : _impl(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
  try {
    // Replacing the root destroys the old tree, so views of its inner values must not be used
    // after a second Parse.
    _impl->root = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::exception& e) {
    // After a failure Root() is a null value, not the remains of an earlier text.
    _impl->root = nullptr;
    error = e.what();
    return false;
  }
}

JsonView JsonDocument::Root() const { return JsonView(&_impl->root); }

JsonView::Kind JsonView::kind() const {
  if (!_node) return Kind::Missing;
  switch (Node(_node).type()) {
    case Json::value_t::null: return Kind::Null;
    case Json::value_t::boolean: return Kind::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return Kind::Number;
    case Json::value_t::string: return Kind::String;
    case Json::value_t::array: return Kind::Array;
    case Json::value_t::object: return Kind::Object;
    default: return Kind::Null;
  }
}

bool JsonView::GetBool(bool& out) const {
  if (kind() != Kind::Bool) return false;
  out = Node(_node).get<bool>();
  return true;
}

bool JsonView::GetInt(int64_t& out) const {
  if (!_node) return false;
  const Json& j = Node(_node);
  if (j.is_number_integer()) {
    // An unsigned value above INT64_MAX would wrap to a negative number in the conversion below,
    // so it is refused.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    out = j.get<int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // The limits lie just inside the int64 range of about 9.223e18, since converting a double
    // outside it is undefined. So 3.0 reads as 3, while 1.5 and 1e19 are refused.
    if (d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

bool JsonView::GetDouble(double& out) const {
  if (kind() != Kind::Number) return false;
  out = Node(_node).get<double>();
  return true;
}

bool JsonView::GetString(std::string& out) const {
  const std::string* s = StringPtr();
  if (!s) return false;
  out = *s;
  return true;
}

// The string belongs to the document; this avoids the copy that GetString makes.
const std::string* JsonView::StringPtr() const {
  if (kind() != Kind::String) return nullptr;
  return Node(_node).get_ptr<const std::string*>();
}

size_t JsonView::Size() const {
  const Kind k = kind();
  return k == Kind::Array || k == Kind::Object ? Node(_node).size() : 0;
}

JsonView JsonView::operator[](size_t index) const {
  if (kind() != Kind::Array || index >= Node(_node).size()) return JsonView();
  return JsonView(&Node(_node)[index]);
}

JsonView JsonView::Member(std::string_view name) const {
  if (kind() != Kind::Object) return JsonView();
  // A linear search through the members with an exact, case-sensitive comparison, so its cost
  // grows with the size of the object.
  for (const auto& [key, value] : *Node(_node).get_ptr<const Json::object_t*>()) {
    if (key == name) return JsonView(&value);
  }
  return JsonView();
}

std::string_view JsonView::KeyAt(size_t index) const {
  if (kind() != Kind::Object || index >= Node(_node).size()) return {};
  const auto& object = *Node(_node).get_ptr<const Json::object_t*>();
  // The ordered object stores its members in a vector, so stepping to an index is direct. The
  // returned name points into the document and lives no longer than it does.
  return (object.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

std::optional<std::string_view> JsonView::UnknownKey(std::initializer_list<std::string_view> known) const {
  // Size() is 0 for anything but a list or an object, so a missing or plain value yields no
  // unknown key.
  for (size_t i = 0; i < Size(); ++i) {
    const std::string_view key = KeyAt(i);
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) return key;
  }
  return std::nullopt;
}

JsonView JsonView::ValueAt(size_t index) const {
  if (kind() != Kind::Object || index >= Node(_node).size()) return JsonView();
  const auto& object = *Node(_node).get_ptr<const Json::object_t*>();
  return JsonView(&(object.begin() + static_cast<std::ptrdiff_t>(index))->second);
}

std::string JsonView::Describe() const {
  switch (kind()) {
    case Kind::Missing: return "nothing";
    case Kind::Null: return "null";
    case Kind::Bool: return "a bool";
    // dump() gives the value as JSON text, so a string appears in a message with its quotes and
    // escapes.
    case Kind::Number: return "the number " + Node(_node).dump();
    case Kind::String: return "the string " + Node(_node).dump();
    case Kind::Array: return "a list";
    case Kind::Object: return "an object";
  }
  return "?";
}

}  // namespace engine
