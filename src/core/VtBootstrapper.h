#pragma once

namespace Vantor::Quillon {

// The start-up hook: before the first scene loads, the root manager template is instantiated
// and kept alive across scene loads.
class VtBootstrapper {
 public:
  static constexpr const char* TEMPLATE = "VtManager";
  // False (logged) when the template cannot be loaded.
  static bool ExecuteVtManager();
};

}  // namespace Vantor::Quillon
