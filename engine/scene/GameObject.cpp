/*
 * Builds game objects, links them into a scene and owns their components. Creation gives each
 * object its Transform and puts it either under a parent or among the scene's roots. Later changes
 * of the active flag and newly attached components are passed on to the World.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {
  _transform = new Transform();
  // Wired by hand rather than through Attach, so the World is not told of the Transform.
  _transform->_gameObject = this;
  _transform->_type = &ComponentTypeOf<Transform>();
  _components.push_back(_transform);
}

GameObject::~GameObject() {
  // Ended before the components go, so handles to this object already test empty while their
  // destructors run.
  EndLifetime();
  for (Component* c : _components) delete c;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  // A parent's scene wins over the active one.
  Scene& scene = parent ? *parent->gameObject()->scene() : World::Current().ActiveScene();
  return CreateIn(scene, std::move(name), parent);
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name, Transform* parent) {
  auto* go = new GameObject(scene, std::move(name));
  if (parent) {
    go->_transform->_parent = parent;
    parent->_children.push_back(go->_transform);
    // A new object is active itself, so its state in the hierarchy is simply its parent's.
    go->_activeInHierarchy = parent->gameObject()->activeInHierarchy();
  } else {
    scene._roots.push_back(go->_transform);
  }
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("scene", "layer out of range 0-31 on " + _name);
    return;
  }
  if (_layer != layer) ++s_layerChanges;
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  World::Current().HierarchyChanged(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
  // Ownership passes to _components, whose entries the destructor deletes.
  Component* c = component.release();
  Attach(c, type);
  return c;
}

void GameObject::Attach(Component* component, const ComponentType& type) {
  // Owner and type are set before the World hears of the component, since ComponentAs reads its
  // type.
  component->_gameObject = this;
  component->_type = &type;
  _components.push_back(component);
  World::Current().ComponentAttached(*component);
}

bool GameObject::IsGone(const Component* c) { return c->_dead; }

GameObject* GameObject::ChildObject(int index) const { return _transform->GetChild(index)->gameObject(); }

GameObject* GameObject::ParentObject() const {
  return _transform->parent() ? _transform->parent()->gameObject() : nullptr;
}

int GameObject::ChildCount() const { return _transform->childCount(); }

}  // namespace engine
