#pragma once

#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class UiJoystick;

// "Drag anywhere to move" for a new player: shown until the first drag of the joystick, and
// never again once the store remembers that drag (a player who quits before moving sees it again).
class MoveHint : public VtBehaviour {
 public:
  static constexpr const char* MOVED_KEY = "MOVE_HINT_MOVED";

  // Scene value.
  engine::Ref<UiJoystick> _joystick;

  static void Describe(engine::ComponentFields<MoveHint>& f);

 protected:
  void Start() override;
};

}  // namespace Vantor
