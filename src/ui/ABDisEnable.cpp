/*
 * Applies two scene-filled object lists once at Start, the removals before the activations,
 * passing over empty references.
 */
#include "src/ui/ABDisEnable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace Vantor {

void ABDisEnable::Describe(engine::ComponentFields<ABDisEnable>& f) {
  f.Field("todestroy", &ABDisEnable::todestroy).Field("toEnable", &ABDisEnable::toEnable);
}

void ABDisEnable::Start() {
  for (auto& object : todestroy) {
    if (object) engine::Destroy(object.Get());
  }
  for (auto& object : toEnable) {
    if (object) object->SetActive(true);
  }
  // The cast hands over this component rather than its game object, so the object that carries it
  // stays.
  engine::Destroy(static_cast<engine::Component*>(this));
}

}  // namespace Vantor
