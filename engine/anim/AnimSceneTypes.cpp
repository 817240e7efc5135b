/*
 * Adds two component types to the component registry, with a static flag that makes repeated calls
 * return at once.
 */
#include "engine/anim/AnimSceneTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/LookAtConstraint.h"

namespace engine {

void RegisterAnimSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Animator>();
  ComponentRegistry::Register<LookAtConstraint>();
}

}  // namespace engine
