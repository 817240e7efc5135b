/*
 * Builds JSON text in one string, with a stack of the objects and lists still open to decide on
 * commas, spaces and line breaks. Values and keys first go through BeforeValue, which writes the
 * separator and updates the innermost entry. Key leaves a flag so that the value after it adds no
 * separator of its own. Each Begin needs its End, as nesting is not checked here.
 */
#include "engine/services/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class F>
void AppendFloat(std::string& out, F value) {
  if (!std::isfinite(value)) {
    // JSON has no infinities or NaN, and a null where a number belongs would make the whole
    // text unreadable to our own reader.
    Log::Warning("json", "a number that is not finite was written as 0.0");
    out += "0.0";
    return;
  }
  char buffer[40];
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
#else
  // No floating-point to_chars (older libc++): the fewest digits that read back the same value.
  int length = 0;
  // 0.1 stops at one digit; max_digits10 (9 for a float, 17 for a double) is enough for any value.
  for (int digits = 1; digits <= std::numeric_limits<F>::max_digits10; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (static_cast<F>(std::strtod(buffer, nullptr)) == value) break;
  }
  const std::string_view text(buffer, static_cast<size_t>(length));
#endif
  out += text;
  // 3 becomes 3.0, while 1e+20 already reads as a floating-point number.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

// With an indent of 2, a list of 1 and 2 gives [1, 2]. When an object follows the 1, the list
// turns multiline and stays so for its later members.
void JsonWriter::BeforeValue(bool container) {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (_open.empty()) return;
  Open& open = _open.back();
  const bool first = !open.hasMembers;
  if (!first) _out += ',';
  open.hasMembers = true;
  if (_indent <= 0) return;
  // Members of objects, and objects and lists inside lists, go on their own lines.
  if (!open.isArray || container) open.multiline = true;
  if (open.multiline) {
    NewLine();
  } else if (!first) {
    _out += ' ';
  }
}

void JsonWriter::NewLine() {
  if (_indent <= 0) return;
  _out += '\n';
  _out.append(_open.size() * static_cast<size_t>(_indent), ' ');
}

void JsonWriter::BeginObject() {
  BeforeValue(true);
  _out += '{';
  _open.push_back({false});
}

void JsonWriter::BeginArray() {
  BeforeValue(true);
  _out += '[';
  _open.push_back({true});
}

// Pops before the line break, so the bracket is indented like the line that opened it. An empty
// container gets no break: {} or []. The stack must not be empty.
void JsonWriter::Close(char bracket) {
  const Open open = _open.back();
  _open.pop_back();
  if (open.hasMembers && open.multiline) NewLine();
  _out += bracket;
}

void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  BeforeValue(false);
  AppendString(name);
  _out += ':';
  if (_indent > 0) _out += ' ';
  _afterKey = true;
}

void JsonWriter::Null() {
  BeforeValue(false);
  _out += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue(false);
  _out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
  BeforeValue(false);
  // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
  // hence the append up to end.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  _out.append(buffer, end);
}

void JsonWriter::Uint(uint64_t value) {
  BeforeValue(false);
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  _out.append(buffer, end);
}

void JsonWriter::Float(float value) {
  BeforeValue(false);
  AppendFloat(_out, value);
}

void JsonWriter::Double(double value) {
  BeforeValue(false);
  AppendFloat(_out, value);
}

void JsonWriter::String(std::string_view value) {
  BeforeValue(false);
  AppendString(value);
}

void JsonWriter::AppendString(std::string_view value) {
  static constexpr char HEX[] = "0123456789abcdef";
  _out += '"';
  for (const char ch : value) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control characters without
    // this cast.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': _out += "\\\""; break;
      case '\\': _out += "\\\\"; break;
      case '\b': _out += "\\b"; break;
      case '\f': _out += "\\f"; break;
      case '\n': _out += "\\n"; break;
      case '\r': _out += "\\r"; break;
      case '\t': _out += "\\t"; break;
      default:
        if (c < 0x20) {
          _out += "\\u00";
          _out += HEX[c >> 4];
          _out += HEX[c & 15];
        } else {
          _out += ch;  // UTF-8 passes through
        }
    }
  }
  _out += '"';
}

void JsonWriter::Clear() {
  _out.clear();
  _open.clear();
  _afterKey = false;
}

}  // namespace engine
