#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Slider;
}  // namespace engine

namespace Vantor {

class Health;

// A slider that shows one Health: pops in on the first change, shrinks away on death.
class HealthBar : public VtBehaviour {
 public:
  static constexpr float TWEEN_TIME = 0.2f;

  static void Describe(engine::ComponentFields<HealthBar>& f);

  engine::Ref<Health> _health;
  engine::Ref<engine::Slider> _slider;
  bool _activeOnStart = true;

  void Enable(bool enable);
  void UpdateHealth();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Vantor
