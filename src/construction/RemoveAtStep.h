#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class DamController;

// Removes its object when the dam reaches a given level (a rock in the way, a lava wall).
class RemoveAtStep : public VtBehaviour {
 public:
  // Scene values.
  engine::Ref<DamController> _dam;
  int _step = 1;

  static void Describe(engine::ComponentFields<RemoveAtStep>& f);

  void Remove(float time);

 protected:
  void Awake() override;
};

}  // namespace Vantor
