/*
 * Builds copies of object trees while the World is suspended, so that Awake waits until a whole
 * copy exists. CopyTree clones objects and records originals with their copies in a CloneContext;
 * Remap works on those pairs, so it has to follow the last CopyTree. The context ends before the
 * World resumes and callbacks can run.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Copies depth first, parent before children, so a child's copy has a parent to go under and
// siblings are created in their original order.
GameObject* CopyTree(const GameObject& source, Scene& scene, Transform* parent, CloneContext& context) {
  GameObject* copy = GameObject::CreateIn(scene, source.name(), parent);
  copy->SetTag(source.tag());
  copy->SetLayer(source.layer());
  if (!source.activeSelf()) copy->SetActive(false);
  Transform* from = source.transform();
  Transform* to = copy->transform();
  to->SetLocalPosition(from->localPosition());
  to->SetLocalRotation(from->localRotation());
  to->SetLocalScale(from->localScale());
  context.Map(&source, copy);
  context.Map(from, to);
  const auto& components = source.Components();
  // Index 0 is the Transform, which exists since CreateIn and was filled in above.
  for (size_t i = 1; i < components.size(); ++i) {
    const Component* original = components[i];
    if (original->IsDestroyed()) continue;
    const ComponentType& type = original->Type();
    if (!type.clone) {
      Log::Error("scene", "cannot copy component " + type.name + " of " + source.name());
      continue;
    }
    Component* clone = type.clone(*original);
    context.Map(original, clone);
    copy->AddComponent(std::unique_ptr<Component>(clone), type);
  }
  for (Transform* child : from->children()) CopyTree(*child->gameObject(), scene, to, context);
  return copy;
}

struct Copy {
  GameObject* root;
  Component* counterpart;
};

// position and rotation are given together or not at all; only position is tested.
Copy MakeCopy(const GameObject& original, const Component* component, Transform* parent, const Vector3* position,
              const Quaternion* rotation) {
  World& world = World::Current();
  Scene& scene = parent ? *parent->gameObject()->scene() : world.ActiveScene();
  world.Suspend();
  GameObject* root = nullptr;
  Component* counterpart = nullptr;
  {
    CloneContext context;
    root = CopyTree(original, scene, parent, context);
    context.Remap();
    if (component) {
      // Find the copy of the component by its place: same object path, same index.
      std::vector<int> path;
      // Walking up meets the deepest index first, so each one goes to the front: the second child
      // of the root's first child gives {0, 1}, which is then followed downwards.
      for (Transform* t = component->transform(); t != original.transform(); t = t->parent()) {
        path.insert(path.begin(), t->GetSiblingIndex());
      }
      Transform* t = root->transform();
      for (int index : path) t = t->GetChild(index);
      const auto& from = component->gameObject()->Components();
      const auto& to = t->gameObject()->Components();
      for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] == component) counterpart = to[i];
      }
    }
  }
  // Placed before Resume, so Awake sees the final placement. A nested original copied without a
  // parent keeps its world position and rotation: local (1, 0, 0) under an unrotated, unscaled
  // parent at (10, 0, 0) gives a root at (11, 0, 0). Its scale stays the local one.
  if (position) {
    root->transform()->SetPositionAndRotation(*position, *rotation);
  } else if (!parent && original.transform()->parent()) {
    root->transform()->SetPositionAndRotation(original.transform()->position(), original.transform()->rotation());
  }
  world.Resume(root);
  return {root, counterpart};
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return MakeCopy(original, nullptr, parent, nullptr, nullptr).root;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return MakeCopy(original, nullptr, parent, &position, &rotation).root;
}

std::vector<GameObject*> InstantiateRoots(const std::vector<GameObject*>& originals) {
  World& world = World::Current();
  world.Suspend();
  std::vector<GameObject*> copies;
  copies.reserve(originals.size());
  {
    // One context serves all originals and is remapped after the last copy, so a handle to a root
    // later in the list is covered too.
    CloneContext context;
    for (const GameObject* original : originals) {
      copies.push_back(CopyTree(*original, world.ActiveScene(), nullptr, context));
    }
    context.Remap();
  }
  world.Resume(world.ActiveScene());
  return copies;
}

Component* InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
  return MakeCopy(*original.gameObject(), &original, parent, position, rotation).counterpart;
}

}  // namespace engine
