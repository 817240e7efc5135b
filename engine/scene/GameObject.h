#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
template <class T>
T* ComponentAs(Component* c);

// A node of the scene: name, tag, layer, active flag, a Transform and components.
class GameObject final : public Object {
 public:
  // A new object in the active scene, as a root or under parent.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object in the given scene (templates are built in a scene that does not play).
  static GameObject* CreateIn(Scene& scene, std::string name = "GameObject", Transform* parent = nullptr);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) {
    _tag = std::move(tag);
    ++s_tagChanges;
  }
  // Counts tag changes anywhere, so a cached search by tag knows when to look again.
  static unsigned TagChanges() { return s_tagChanges; }
  // Counts layer changes anywhere, for the same reason.
  static unsigned LayerChanges() { return s_layerChanges; }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }
  // Already true while destruction is only queued, when the object itself still exists.
  bool IsDestroyed() const { return _destroyQueued || _dead; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    T* c = new T(std::forward<Args>(args)...);
    // The type record is a static kept per class, so the pointer Attach stores stays valid.
    Attach(c, ComponentTypeOf<T>());
    return c;
  }
  // For loaders that create components by type name.
  Component* AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (Component* c : _components) {
      if (T* t = ComponentAs<T>(c); t && !IsGone(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (Component* c : _components) {
      if (T* t = ComponentAs<T>(c); t && !IsGone(c)) out.push_back(t);
    }
  }
  // This object first, then its children depth-first, in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // This is the live list: adding a component while looping over it can invalidate the iterators.
  const std::vector<Component*>& Components() const { return _components; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;

  GameObject(Scene& scene, std::string name);
  void Attach(Component* component, const ComponentType& type);
  static bool IsGone(const Component* c);
  GameObject* ChildObject(int index) const;
  GameObject* ParentObject() const;
  int ChildCount() const;

  std::string _name;
  std::string _tag = "Untagged";
  static inline unsigned s_tagChanges = 0;
  static inline unsigned s_layerChanges = 0;
  int _layer = 0;
  // The object's own switch. _activeInHierarchy also reflects the parents: a child with
  // _activeSelf true under an inactive parent is inactive in the hierarchy.
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyQueued = false;
  bool _dead = false;
  Scene* _scene;
  Transform* _transform;
  std::vector<Component*> _components;  // _components[0] is the Transform
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole branch, as nothing below it can be active in
  // the hierarchy.
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  const int n = ChildCount();
  for (int i = 0; i < n; ++i) {
    if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents<T>(out);
  const int n = ChildCount();
  // The checks repeat at each child, so an inactive branch is skipped while its siblings are still
  // searched.
  for (int i = 0; i < n; ++i) ChildObject(i)->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    // Moves on to the parent instead of stopping, because an inactive object can have an active
    // parent.
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace engine
