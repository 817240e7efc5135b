/*
 * Turns a compiler's mangled type name into the short class name used by scene files, keeping the
 * mangled text if demangling fails.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ComponentTypeNameFromMangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Scene files name classes without their namespace.
  const auto template_start = name.find('<');
  // The search stops at the template arguments: "engine::Box<engine::Fish>" becomes
  // "Box<engine::Fish>".
  const auto last = name.rfind("::", template_start);
  if (last != std::string::npos) name = name.substr(last + 2);
  return name;
}

}  // namespace engine
