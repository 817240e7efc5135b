/*
 * Supplies the names and ids behind component lookup, and records which component classes match an
 * asked-for class.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ComponentTypeNameFromMangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Scene files name classes without their namespace.
  const auto template_start = name.find('<');
  // Searching back from the first '<' skips any "::" inside template arguments:
  // "engine::Foo<engine::Bar>" gives "Foo<engine::Bar>".
  const auto last = name.rfind("::", template_start);
  if (last != std::string::npos) name = name.substr(last + 2);
  return name;
}

int NextComponentTypeId() {
  static int next = 0;
  return next++;
}

// Counted apart from component ids: these index the rows of kinds, component ids the columns.
int NextAskedTypeId() {
  static int next = 0;
  return next++;
}

void detail::LearnKind(int asked, int concrete, bool is) {
  if (static_cast<size_t>(asked) >= kinds.size()) kinds.resize(static_cast<size_t>(asked) + 1);
  std::vector<int8_t>& row = kinds[static_cast<size_t>(asked)];
  // Columns skipped by the growth stay KIND_UNKNOWN, so those pairs still get their dynamic_cast.
  if (static_cast<size_t>(concrete) >= row.size()) row.resize(static_cast<size_t>(concrete) + 1, KIND_UNKNOWN);
  row[static_cast<size_t>(concrete)] = is ? KIND_YES : KIND_NO;
}

}  // namespace engine
