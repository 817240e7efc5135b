#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A read-only view of one value inside a JsonDocument; a missing member gives a view that is
// Missing. Views stay valid as long as their document lives.
class JsonView {
 public:
  enum class Kind { Missing, Null, Bool, Number, String, Array, Object };

  JsonView() = default;
  Kind kind() const;
  bool IsMissing() const { return _node == nullptr; }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsObject() const { return kind() == Kind::Object; }
  bool IsArray() const { return kind() == Kind::Array; }
  // Each returns false (and leaves out alone) when the value is not of that kind. Integers accept
  // whole numbers written with a decimal point (1.0) but not 1.5.
  bool GetBool(bool& out) const;
  bool GetInt(int64_t& out) const;
  bool GetDouble(double& out) const;
  bool GetString(std::string& out) const;
  const std::string* StringPtr() const;

  // Elements of an array, members of an object (in the text's order).
  size_t Size() const;
  JsonView operator[](size_t index) const;
  JsonView Member(std::string_view name) const;
  std::string_view KeyAt(size_t index) const;
  JsonView ValueAt(size_t index) const;
  // The first member whose name is not among known, for readers that refuse misspelt names.
  std::optional<std::string_view> UnknownKey(std::initializer_list<std::string_view> known) const;

  // A short description for messages: "a string", "an object", ...
  std::string Describe() const;

 private:
  friend class JsonDocument;
  explicit JsonView(const void* node) : _node(node) {}
  const void* _node = nullptr;
};

// Parsed JSON text (nlohmann-json underneath). Parsing never throws: a bad text gives an error.
class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  // False with a message (line and column) when the text is not JSON.
  bool Parse(std::string_view text, std::string& error);
  JsonView Root() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
