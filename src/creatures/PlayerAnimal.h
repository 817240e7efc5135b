#pragma once

#include "src/creatures/Animal.h"

namespace Vantor {

// The player's beaver seen as a creature: enemies find and hurt it, the powers use its rage,
// area strike and respawn. It has no decide tick of its own.
class PlayerAnimal : public Animal {
 public:
  static void Describe(engine::ComponentFields<PlayerAnimal>& f);

  void StartBehaviour() override {}

 protected:
  void Start() override {}
};

}  // namespace Vantor
