#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class MeshRenderer;
}  // namespace engine

namespace Vantor {

class DamController;

// Scrolls the water texture and raises the water by one dam level at each level-up of its dam.
class RiverFlow : public VtBehaviour {
 public:
  static constexpr float STEP_HEIGHT = 3.0f;

  static void Describe(engine::ComponentFields<RiverFlow>& f);

  // time: seconds the rise takes (0 while a finished map is restored).
  void UpLevel(float time);

  engine::Ref<DamController> _dam;  // may be empty: the river then only scrolls
  float _speed = 0.25f;
  bool _is_rising = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace Vantor
