#pragma once

#include <string>

#include "engine/core/Event.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Text;
}  // namespace engine

namespace Vantor {

class DamController;

// The banner of a finished dam step: "Step 2/3" while the dam view shows the new level, "Dam
// done!" for the last. It pops in on its label and hides when the show ends; a step restored at
// load shows nothing.
class StepBanner : public VtBehaviour {
 public:
  static constexpr float POP_SECONDS = 0.25f;
  static constexpr float POP_OVERSHOOT = 1.15f;

  engine::Ref<engine::Text> _label;

  static void Describe(engine::ComponentFields<StepBanner>& f);

  // What the banner says once `finished` of the dam's `stepCount` steps are built.
  static std::string Line(int finished, int stepCount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(float seconds);

  engine::Ref<DamController> _watched;
  engine::Event<float>::Id _subscription{};
  double _hideAt = -1.0;
};

}  // namespace Vantor
