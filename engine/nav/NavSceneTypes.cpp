#include "engine/nav/NavSceneTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Each class describes its fields beside its code: settings only, as the built mesh and the agent's
// path belong to the running game.
void RegisterNavSceneTypes() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a call made while registration is under way returns at once instead
  // of registering the types twice.
  done = true;
  ComponentRegistry::Register<NavMeshSurface>();
  ComponentRegistry::Register<NavMeshAgent>();
}

}  // namespace engine
