/*
 * Collects the steps below it on Awake, plays the first on Start and one more at each NextStep.
 */
#include "src/construction/Building.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/construction/Step.h"

namespace Vantor {

void Building::Describe(engine::ComponentFields<Building>& f) { f.Method("NextStep", &Building::NextStep); }

void Building::Awake() {
  VtBehaviour::Awake();
  std::vector<Step*> steps;
  GetComponentsInChildren<Step>(steps, false);
  _steps.assign(steps.begin(), steps.end());
}

void Building::PlayFirstStep() {
  if (!_steps.empty() && _steps.front()) _steps.front()->PlayStep();
}

void Building::NextStep() {
  // The index keeps rising past the last step, where further calls play nothing.
  ++_actual_step;
  if (_actual_step < static_cast<int>(_steps.size()) && _steps[static_cast<size_t>(_actual_step)]) {
    _steps[static_cast<size_t>(_actual_step)]->PlayStep();
  }
}

}  // namespace Vantor
