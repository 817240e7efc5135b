#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Every playing object and the lifecycle of their components: creation steps in execution
// order, starts, the update lists, deferred destruction. The frame loop drives it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine.
  static World& Current();

  Scene& ActiveScene() { return *_active; }
  // Objects kept across scene loads.
  Scene& PersistentScene() { return _persistent; }
  void DontDestroyOnLoad(GameObject& object);
  // Replaces the active scene: its objects are destroyed, build fills the new one, then the new
  // components get their creation steps in execution order, then scene order.
  Scene& LoadScene(std::string name, const std::function<void(Scene&)>& build);

  // While suspended, new components wait; Resume gives them their creation steps in execution order.
  void Suspend() { ++_suspended; }
  void Resume(GameObject* root);
  void Resume(Scene& scene);

  // The first component of type T over the active scene's roots in order, each depth-first.
  template <class T>
  T* FindFirst(bool includeInactive = true) const;

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // Frame loop steps.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Destroys every object of both scenes (at exit).
  void DestroyEverything();

  // Notifications from objects and components.
  void ComponentAttached(Component& component);
  void HierarchyChanged(GameObject& object);
  void EnabledChanged(Component& component);

  int ObjectCount() const;

 private:
  using List = std::vector<Component*>;

  void Activate(List& components);
  void CollectActivatable(GameObject& object, List& out) const;
  // Every component of both scenes (Transforms aside), in hierarchy order.
  void CollectAll(List& out) const;
  void Deactivate(GameObject& object);
  void SetHierarchyActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void Disable(Component& component);
  void QueueStart(Component& component);
  void MergePending();
  template <void (Component::*Call)(), bool Component::*NotOverridden>
  void RunList(List& list);
  void Compact(List& list);
  void DestroyTreeNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Unlink(GameObject& object);

  Scene _persistent{"DontDestroyOnLoad"};
  std::unique_ptr<Scene> _activeOwned;
  Scene* _active;
  int _suspended = 0;
  unsigned long _nextSequence = 1;

  List _fixedUpdates, _updates, _lateUpdates;
  List _pending;  // awoken since the lists were last merged
  List _startQueue, _startWork;
  List _scratch;
  bool _listsDirty = false;
  std::vector<Object*> _destroyQueue, _destroyWork;
  std::vector<GameObject*> _zombieObjects;
  std::vector<Component*> _zombieComponents;
  World* _previous;
};

inline void Destroy(GameObject* object) {
  if (object) World::Current().Destroy(*object);
}
void Destroy(Component* component);
// Destroys after delay seconds of game time.
void Destroy(GameObject* object, float delay);
inline void DestroyImmediate(GameObject* object) {
  if (object) World::Current().DestroyImmediate(*object);
}
void DestroyImmediate(Component* component);
inline void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Current().DontDestroyOnLoad(*object);
}

}  // namespace engine

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T* World::FindFirst(bool includeInactive) const {
  for (Transform* root : _active->_roots) {
    if (T* found = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
