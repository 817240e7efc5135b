/*
 * Keeps the root transforms of a scene, answers lookups from that list, and frees whatever is
 * still linked there when the scene ends.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Children go first, as the child list belongs to a transform that goes with its object.
void DeleteTree(Transform* t) {
  for (Transform* c : t->children()) DeleteTree(c);
  delete t->gameObject();
}
}  // namespace

Scene::Scene(std::string name, bool plays) : _name(std::move(name)), _plays(plays) {}

Scene::~Scene() {
  const auto roots = _roots;
  _roots.clear();
  for (Transform* t : roots) DeleteTree(t);
}

GameObject* Scene::GetRoot(int index) const { return _roots[static_cast<size_t>(index)]->gameObject(); }

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  for (Transform* t : _roots) out.push_back(t->gameObject());
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (Transform* t : _roots) {
    if (t->gameObject()->name() == name) return t->gameObject();
  }
  return nullptr;
}

// Rewrites scene pointers only; the callers move the root between the root lists themselves.
void Scene::MoveHierarchy(GameObject& object, Scene& to) {
  object._scene = &to;
  for (Transform* c : object.transform()->children()) MoveHierarchy(*c->gameObject(), to);
}

}  // namespace engine
