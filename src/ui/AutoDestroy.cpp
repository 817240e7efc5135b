/*
 * Schedules one delayed call at Start that destroys the whole game object; Delete is also
 * registered by name, and calling it directly skips the wait.
 */
#include "src/ui/AutoDestroy.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace Vantor {

void AutoDestroy::Describe(engine::ComponentFields<AutoDestroy>& f) {
  f.Field("_delay", &AutoDestroy::_delay).Method("Delete", &AutoDestroy::Delete);
}

void AutoDestroy::Start() {
  Invoke("Delete", _delay, [this] { Delete(); });
}

void AutoDestroy::Delete() { engine::Destroy(gameObject()); }

}  // namespace Vantor
