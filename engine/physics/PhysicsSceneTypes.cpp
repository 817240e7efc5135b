#include "engine/physics/PhysicsSceneTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Each class describes its fields beside its code. They are written straight into the members:
// files are read into templates that never play, so the native shape or body is built later, when
// a copy is enabled.
void RegisterPhysicsSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<Rigidbody>();
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<MeshCollider>();
  EnumNames<RigidbodyInterpolation>::Register(
      {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
}

}  // namespace engine
