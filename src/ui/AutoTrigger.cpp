/*
 * Turns physics trigger callbacks into events, after testing the other object's layer against a
 * bit mask; the default mask of 0 lets nothing through.
 */
#include "src/ui/AutoTrigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Vantor {

void AutoTrigger::Describe(engine::ComponentFields<AutoTrigger>& f) { f.Field("_mask", &AutoTrigger::_mask); }

void AutoTrigger::OnTriggerEnter(engine::Collider& other) {
  // A mask of 8 accepts layer 3, as (8 >> 3) & 1 is 1, and refuses layer 2.
  if (Contains(_mask, other.gameObject()->layer())) OnEnter.Raise(other.gameObject());
}

void AutoTrigger::OnTriggerExit(engine::Collider& other) {
  if (Contains(_mask, other.gameObject()->layer())) OnExit.Raise(other.gameObject());
}

}  // namespace Vantor
