#pragma once

#include "src/creatures/Animal.h"

namespace Vantor {

// A friendly creature: follows the player's beaver while it came within reach at the last look
// around, and stands idle otherwise.
class FriendAnimal : public Animal {
 public:
  static void Describe(engine::ComponentFields<FriendAnimal>& f);

  void UpdateBehaviour() override;

 protected:
  void Update() override;
};

}  // namespace Vantor
