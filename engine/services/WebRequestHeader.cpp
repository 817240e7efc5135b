/*
 * Checks that a header stays on one line.
 */
#include <string_view>

#include "engine/services/WebRequests.h"

namespace engine {

namespace {
bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length keeps the NUL in the set, where a plain literal would end.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}
}  // namespace

bool WebRequests::Header::IsSafe() const {
  return !name.empty() && name.find_first_of(": \t") == std::string::npos && !HasLineBreakOrNul(name) &&
         !HasLineBreakOrNul(value);
}

}  // namespace engine
