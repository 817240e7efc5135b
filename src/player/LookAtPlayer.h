#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
class LookAtConstraint;
}

namespace Vantor {

// Aims the look-at constraint on its object at the game camera (despite the name), keeping the
// weight its first source was given in the scene.
class LookAtPlayer : public VtBehaviour {
 public:
  engine::Ref<engine::LookAtConstraint> lookAtConstraintHp;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Vantor
