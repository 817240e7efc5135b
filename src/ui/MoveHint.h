#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class UiJoystick;

// The first launch's "Drag anywhere to move": shown until the first drag of the joystick, and
// never again from the next launch on (the store remembers it was shown).
class MoveHint : public VtBehaviour {
 public:
  static constexpr const char* SHOWN_KEY = "MOVE_HINT_SHOWN";

  // Scene value.
  engine::Ref<UiJoystick> _joystick;

  static void Describe(engine::ComponentFields<MoveHint>& f);

 protected:
  void Start() override;
};

}  // namespace Vantor
