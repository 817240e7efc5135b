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

// Fields are written straight into the members: files are read into templates that never play,
// so the native shape or body is built later, when a copy is enabled.

void Rigidbody::Describe(ComponentFields<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::_mass)
      .Field("drag", &Rigidbody::_drag)
      .Field("angularDrag", &Rigidbody::_angularDrag)
      .Field("useGravity", &Rigidbody::_useGravity)
      .Field("isKinematic", &Rigidbody::_isKinematic)
      .Field("constraints", &Rigidbody::_constraints)
      .Field("interpolation", &Rigidbody::_interpolation)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

void Collider::Describe(ComponentFields<Collider>& f) {
  f.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
}

void BoxCollider::Describe(ComponentFields<BoxCollider>& f) {
  f.Include<Collider>().Field("size", &BoxCollider::_size);
}

void SphereCollider::Describe(ComponentFields<SphereCollider>& f) {
  f.Include<Collider>().Field("radius", &SphereCollider::_radius);
}

void CapsuleCollider::Describe(ComponentFields<CapsuleCollider>& f) {
  f.Include<Collider>()
      .Field("radius", &CapsuleCollider::_radius)
      .Field("height", &CapsuleCollider::_height)
      .Field("direction", &CapsuleCollider::_direction);
}

// The triangles are not a scene field: there is no collision mesh asset yet, so code hands them
// over with SetMesh.
void MeshCollider::Describe(ComponentFields<MeshCollider>& f) { f.Include<Collider>(); }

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
