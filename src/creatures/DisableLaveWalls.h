#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class DamController;

// Lava walls that fall at the second level-up of their dam.
class DisableLaveWalls : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<DisableLaveWalls>& f);

  void onWaterUp(float time);
  int completedTimes = 0;
  engine::Ref<DamController> currentDam;
  engine::Ref<engine::Transform> objects;  // its direct children are the walls

 protected:
  void Start() override;
};

}  // namespace Vantor
