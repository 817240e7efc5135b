/*
 * Destroys its own object when the dam's level-up event finds the counter equal to _step, delayed
 * by the seconds the event carries, so the object lasts through the show.
 */
#include "src/construction/RemoveAtStep.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "src/construction/DamController.h"

namespace Vantor {

void RemoveAtStep::Describe(engine::ComponentFields<RemoveAtStep>& f) {
  f.Field("_dam", &RemoveAtStep::_dam).Field("_step", &RemoveAtStep::_step);
}

void RemoveAtStep::Awake() {
  VtBehaviour::Awake();
  if (_dam) _dam->OnLevelUp.Subscribe(GetLifetime(), [this](float time) { Remove(time); });
}

void RemoveAtStep::Remove(float time) {
  if (!_dam || _dam->ActualStep() != _step) return;
  engine::Destroy(gameObject(), time);
}

}  // namespace Vantor
