/*
 * Makes the scene objects that builders are put together from, in layers. Node creates a named
 * child at a local position, Part and Trigger add a mesh or a collider to it, and Ground and
 * Pulsing build on Part. Place instead copies a prefab and records the copy in the caller's list.
 * A parent must not be null, since the scene and the transform to attach to are read from it.
 */
#include "tools/scenegen/kit/Parts.h"

#include <cstdio>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "src/ui/BounceScale.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

GameObject* Node(GameObject* parent, const std::string& name, Vector3 at) {
  GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
  go->transform()->SetLocalPosition(at);
  return go;
}

GameObject* Part(GameObject* parent, const std::string& name, const std::string& mesh,
                 const std::shared_ptr<engine::Material>& paint, Vector3 at, Vector3 scale, Vector3 euler) {
  GameObject* go = Node(parent, name, at);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetMesh(engine::Resources::Load<engine::Mesh>("Meshes/" + mesh));
  r->SetSharedMaterial(paint);
  return go;
}

GameObject* Pulsing(GameObject* parent, const std::string& name, const std::string& mesh,
                    const std::shared_ptr<engine::Material>& paint, Vector3 at, Vector3 scale) {
  GameObject* holder = Node(parent, name, at);
  auto* bounce = holder->AddComponent<Vantor::BounceScale>();
  bounce->_delta = 0.12f;
  bounce->_duration = 0.7f;
  // The position is already on the holder, so the shape sits at its origin and carries only the
  // scale.
  Part(holder, "Shape", mesh, paint, {}, scale);
  return holder;
}

GameObject* Ground(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Material>& paint,
                   Vector3 centre, Vector3 size, const char* tag) {
  GameObject* go = Part(parent, name, "Box", paint, centre, size);
  // Ground lies under everything: its shadow would fall on nothing and cost a whole shadow map's fill.
  go->GetComponent<engine::MeshRenderer>()->SetShadowCasting(engine::ShadowCasting::Off);
  go->SetTag(tag);
  go->SetLayer(engine::LayerMask::NameToLayer("Ground"));  // footsteps look for the ground here
  go->AddComponent<engine::BoxCollider>();
  return go;
}

GameObject* Trigger(GameObject* parent, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* go = Node(parent, name, at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetTrigger(true);
  // Node sets no scale, so the extent goes into the collider itself, whereas Ground passes its
  // size as the object's scale.
  box->SetSize(size);
  return go;
}

GameObject* Place(Instances& instances, const std::shared_ptr<engine::Prefab>& prefab, GameObject* parent, Vector3 at,
                  float yaw) {
  GameObject* copy = engine::Instantiate(*prefab->Root(), parent->transform());
  copy->transform()->SetLocalPosition(at);
  copy->transform()->SetLocalEulerAngles({0, yaw, 0});
  // The list holds a plain pointer to the copy, so the copy must still exist when the list is
  // read; the prefab is kept alive by its shared pointer.
  instances.emplace_back(copy, prefab);
  return copy;
}

std::shared_ptr<engine::Prefab> Template(const std::string& path) {
  auto prefab = engine::Resources::Load<engine::Prefab>(path);
  // The null is still returned after the message, and Place dereferences its prefab, so a caller
  // must check before passing it on.
  if (!prefab) std::fprintf(stderr, "scenegen: %s is needed but was not written\n", path.c_str());
  return prefab;
}

}  // namespace scenegen
