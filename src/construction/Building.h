#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class Step;

// A light holder of steps: it opens its first step when it starts; later steps open only
// through NextStep, for scene bindings.
class Building : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<Building>& f);

  void PlayFirstStep();
  void NextStep();
  int ActualStep() const { return _actual_step; }

 protected:
  void Awake() override;
  void Start() override { PlayFirstStep(); }

 private:
  int _actual_step = 0;
  std::vector<engine::Ref<Step>> _steps;
};

}  // namespace Vantor
