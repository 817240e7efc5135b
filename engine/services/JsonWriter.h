#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes JSON text as it goes: compact by default (the save and report formats), or indented for
// files people read (lists of plain values stay on one line). Floats come out in their shortest round-trip form with at
// least one decimal (1.0, 0.1, -3.25); a 32-bit float is printed as a 32-bit float, not as the double it widens to.
class JsonWriter {
 public:
  explicit JsonWriter(int indent = 0) : _indent(indent) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The member name of the next value inside an object.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Uint(uint64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);

  const std::string& Text() const { return _out; }
  std::string Take() { return std::move(_out); }
  // Starts over, keeping the text buffer's memory.
  void Clear();

 private:
  void BeforeValue(bool container);
  void Close(char bracket);
  void AppendString(std::string_view value);
  void NewLine();

  std::string _out;
  struct Open {
    bool isArray;
    bool hasMembers = false;
    bool multiline = false;  // indented output puts members on their own lines
  };

  std::vector<Open> _open;
  int _indent;
  bool _afterKey = false;
};

}  // namespace engine
