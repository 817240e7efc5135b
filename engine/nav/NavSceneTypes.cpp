/*
 * Names the settings of navigation surfaces and agents that are exposed through ComponentFields,
 * and registers both component types with ComponentRegistry.
 */
#include "engine/nav/NavSceneTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Settings only: the built mesh and the agent's path belong to the running game.

void NavMeshSurface::Describe(ComponentFields<NavMeshSurface>& f) {
  f.Field("settings", &NavMeshSurface::_settings).Field("layerMask", &NavMeshSurface::_layerMask);
}

// ResetPath is exposed as a callable method beside the fields; the path itself is not listed.
void NavMeshAgent::Describe(ComponentFields<NavMeshAgent>& f) {
  f.Field("speed", &NavMeshAgent::_speed)
      .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
      .Field("acceleration", &NavMeshAgent::_acceleration)
      .Field("radius", &NavMeshAgent::_radius)
      .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::_autoBraking)
      .Field("updateRotation", &NavMeshAgent::_updateRotation)
      .Field("isStopped", &NavMeshAgent::_stopped)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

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
