#pragma once

#include "src/core/VtBehaviour.h"

namespace Vantor {

// A full-screen menu: shown and hidden by activating its object.
class AMenu : public VtBehaviour {
 public:
  virtual void Display();
  virtual void Hide();
};

}  // namespace Vantor
