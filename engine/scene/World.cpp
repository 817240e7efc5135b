/*
 * Drives components through Awake, OnEnable, Start, the update loops, OnDisable and OnDestroy.
 * Changes to objects arrive through ComponentAttached, HierarchyChanged, EnabledChanged or Resume
 * and lead to Activate or Disable; awoken components wait in _pending for the update lists and in
 * _startQueue for RunStarts. Flags on each component record which steps it has had, and they are
 * set before the callback so that re-entrant calls do not repeat it. Destruction has two stages:
 * objects are marked dead and their handles emptied first, while the memory is freed only in
 * FlushDestroyed, because the lists hold raw pointers.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {
World* g_world = nullptr;

bool OrderBefore(const Component* a, const Component* b) { return a->Type().executionOrder < b->Type().executionOrder; }

// Parents come before their children, siblings in order.
void Gather(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* c : object.transform()->children()) Gather(*c->gameObject(), out);
}

void StopTasks(Component& c) { RoutineScheduler::Current().StopAll(&c); }
}  // namespace

// Worlds nest: the new one becomes current and the destructor restores the one before, so they
// must be destroyed in reverse order of creation.
World::World() : _activeOwned(std::make_unique<Scene>("Main")), _active(_activeOwned.get()), _previous(g_world) {
  g_world = this;
}

World::~World() {
  // Runs while this world is still current, so OnDisable and OnDestroy callbacks that ask for
  // World::Current() reach it.
  DestroyEverything();
  g_world = _previous;
}

World& World::Current() {
  assert(g_world && "no engine is running");
  return *g_world;
}

void World::DontDestroyOnLoad(GameObject& object) {
  if (object._dead) return;  // already gone (a duplicate that destroyed itself at once)
  // Persistence applies to whole trees: passing a child moves its root and everything below it.
  GameObject* root = object.transform()->root()->gameObject();
  Scene* from = root->scene();
  if (from == &_persistent) return;
  std::erase(from->_roots, root->transform());
  _persistent._roots.push_back(root->transform());
  Scene::MoveHierarchy(*root, _persistent);
}

Scene& World::LoadScene(std::string name, const std::function<void(Scene&)>& build) {
  // A copy, because DestroyTreeNow unlinks each root from _roots during the loop.
  const auto roots = _active->_roots;
  for (Transform* root : roots) DestroyTreeNow(*root->gameObject());
  _activeOwned = std::make_unique<Scene>(std::move(name));
  _active = _activeOwned.get();
  // Holds back Awake until build has finished, so the first Awake already finds the complete
  // scene.
  Suspend();
  build(*_active);
  Resume(*_active);
  return *_active;
}

void World::Resume(GameObject* root) {
  assert(_suspended > 0);
  // Suspensions nest by count; only the call that brings the count to zero activates anything.
  if (--_suspended > 0 || !root || root->IsDestroyed()) return;
  List components;
  CollectActivatable(*root, components);
  Activate(components);
}

void World::Resume(Scene& scene) {
  assert(_suspended > 0);
  if (--_suspended > 0) return;
  List components;
  for (Transform* root : scene._roots) CollectActivatable(*root->gameObject(), components);
  Activate(components);
}

void World::CollectActivatable(GameObject& object, List& out) const {
  if (!object._activeInHierarchy || object._dead) return;
  // Index 0 is the Transform, which takes no part in the lifecycle; the other loops over
  // _components start at 1 for the same reason.
  for (size_t i = 1; i < object._components.size(); ++i) {
    Component* c = object._components[i];
    if (!c->_dead && (!c->_awoken || (c->_enabled && !c->_enableCalled))) out.push_back(c);
  }
  for (Transform* child : object._transform->_children) CollectActivatable(*child->gameObject(), out);
}

void World::Activate(List& components) {
  // Stable, so components with equal execution order keep the order in which they were collected.
  std::stable_sort(components.begin(), components.end(), OrderBefore);
  for (Component* c : components) {
    // Checked again for each component, since a callback of an earlier one may have destroyed or
    // deactivated it.
    if (c->_dead || !c->_gameObject->_activeInHierarchy || !c->_gameObject->_scene->_plays) continue;
    if (!c->_awoken) {
      // HierarchyChanged can lead here during a suspension; components not yet awoken are then
      // left for Resume.
      if (_suspended > 0) continue;
      c->_awoken = true;
      c->_sequence = _nextSequence++;
      _pending.push_back(c);
      c->Awake();
      if (c->_dead || !c->_gameObject->_activeInHierarchy) continue;
    }
    // Follows the component's own Awake directly: with A before B the calls run A.Awake,
    // A.OnEnable, B.Awake, B.OnEnable. A disabled component gets Awake only.
    if (c->_enabled && !c->_enableCalled) {
      c->_enableCalled = true;
      c->OnEnable();
      QueueStart(*c);
    }
  }
}

void World::QueueStart(Component& c) {
  if (c._started || c._startQueued) return;
  c._startQueued = true;
  _startQueue.push_back(&c);
}

void World::Disable(Component& c) {
  // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled hears
  // nothing.
  if (!c._enableCalled) return;
  c._enableCalled = false;
  c.OnDisable();
}

void World::ComponentAttached(Component& component) {
  GameObject& go = *component._gameObject;
  if (!go._scene->_plays || _suspended > 0 || !go._activeInHierarchy) return;
  List one{&component};
  Activate(one);
}

void World::SetHierarchyActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
  const bool active = object._activeSelf && parentActive && !object._dead;
  // No change here means none below either, so the walk stops. An object that is switched off
  // itself stays inactive when its parent is activated, and its subtree is left alone.
  if (active == object._activeInHierarchy) return;
  object._activeInHierarchy = active;
  changed.push_back(&object);
  for (Transform* child : object._transform->_children) SetHierarchyActive(*child->gameObject(), active, changed);
}

void World::HierarchyChanged(GameObject& object) {
  GameObject* parent = object.ParentObject();
  const bool parentActive = parent ? parent->_activeInHierarchy : true;
  std::vector<GameObject*> changed;
  // Updates the flags of the whole subtree before the first callback runs, so callbacks see one
  // consistent state.
  SetHierarchyActive(object, parentActive, changed);
  if (changed.empty() || !object._scene->_plays) return;
  if (object._activeInHierarchy) {
    List components;
    for (GameObject* g : changed) {
      for (size_t i = 1; i < g->_components.size(); ++i) {
        Component* c = g->_components[i];
        if (!c->_dead && (!c->_awoken || (c->_enabled && !c->_enableCalled))) components.push_back(c);
      }
    }
    Activate(components);
  } else {
    for (GameObject* g : changed) {
      for (size_t i = 1; i < g->_components.size(); ++i) {
        Component* c = g->_components[i];
        if (c->_dead) continue;
        Disable(*c);
        // Deactivating an object also stops the tasks of its disabled components, whereas
        // EnabledChanged leaves tasks running.
        if (c->_awoken) StopTasks(*c);
      }
    }
  }
}

void World::EnabledChanged(Component& c) {
  GameObject& go = *c._gameObject;
  if (!go._scene->_plays || !go._activeInHierarchy || !c._awoken || c._dead) return;
  if (c._enabled && !c._enableCalled) {
    c._enableCalled = true;
    c.OnEnable();
    QueueStart(c);
  } else if (!c._enabled) {
    Disable(c);
  }
}

void World::RunStarts() {
  // A Start may create components that queue further starts; these run in the next pass of the
  // same call. The cap of 16 ends an endless chain, and the rest waits for the next call.
  for (int pass = 0; pass < 16 && !_startQueue.empty(); ++pass) {
    _startWork.swap(_startQueue);
    std::stable_sort(_startWork.begin(), _startWork.end(), [](const Component* a, const Component* b) {
      if (a->Type().executionOrder != b->Type().executionOrder) return OrderBefore(a, b);
      return a->_sequence < b->_sequence;
    });
    for (Component* c : _startWork) {
      // Cleared even if the component is skipped: it drops out here, and its next OnEnable queues
      // it again.
      c->_startQueued = false;
      if (!c->IsActiveAndEnabled()) continue;
      if (!c->_pauseNotified) {
        c->_pauseNotified = true;
        c->OnApplicationPause(false);
        // The pause callback may itself have disabled the component, so Start waits in that case.
        if (!c->IsActiveAndEnabled()) continue;
      }
      if (!c->_started) {
        c->_started = true;
        c->Start();
      }
    }
    _startWork.clear();
  }
}

void World::MergePending() {
  if (_pending.empty()) return;
  auto before = [](const Component* a, const Component* b) {
    if (a->Type().executionOrder != b->Type().executionOrder) return OrderBefore(a, b);
    return a->_sequence < b->_sequence;
  };
  std::stable_sort(_pending.begin(), _pending.end(), before);
  for (List* list : {&_fixedUpdates, &_updates, &_lateUpdates}) {
    // If the last listed component sorts before the first pending one, appending is enough. With
    // execution orders -5, 0 listed and -1 pending it is not, and the merge yields -5, -1, 0.
    const bool inOrder = list->empty() || before(list->back(), _pending.front());
    const auto middle = static_cast<std::ptrdiff_t>(list->size());
    list->insert(list->end(), _pending.begin(), _pending.end());
    if (!inOrder) std::inplace_merge(list->begin(), list->begin() + middle, list->end(), before);
  }
  _pending.clear();
}

// Calls one update method on each started, active component of a list. Removed entries are set to
// null and erased after the loop, so indices stay valid during it and MergePending, which
// dereferences entries, finds no nulls.
template <void (Component::*Call)(), bool Component::*NotOverridden>
void World::RunList(List& list) {
  MergePending();
  bool removed = false;
  // Components awoken during the loop wait in _pending, so the list does not grow under us.
  // Objects queued for destruction live out the frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if (c->_dead) {
      list[i] = nullptr;
      removed = true;
      continue;
    }
    // Inactive components keep their place for later. The _started test ensures that no update
    // comes before Start.
    if (!c->_started || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
    (c->*Call)();
    // Read after the call, so a component is called at least once before this flag takes it off
    // this one list.
    if (c->*NotOverridden) {
      list[i] = nullptr;
      removed = true;
    }
  }
  if (removed) std::erase(list, nullptr);
}

void World::RunFixedUpdates() { RunList<&Component::FixedUpdate, &Component::_noFixedUpdate>(_fixedUpdates); }
void World::RunUpdates() { RunList<&Component::Update, &Component::_noUpdate>(_updates); }
void World::RunLateUpdates() { RunList<&Component::LateUpdate, &Component::_noLateUpdate>(_lateUpdates); }

void World::Destroy(GameObject& object) {
  // Only queues: the object stays alive, and its handles stay valid, until FlushDestroyed.
  // Repeated requests are ignored.
  if (object._dead || object._destroyQueued) return;
  object._destroyQueued = true;
  _destroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component._dead || component._destroyQueued) return;
  if (&component == component._gameObject->_transform) {
    Log::Error("scene", "a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  component._destroyQueued = true;
  _destroyQueue.push_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyTreeNow(object); }

void World::DestroyImmediate(Component& component) {
  if (&component == component._gameObject->_transform) {
    Log::Error("scene", "a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  DestroyComponentNow(component);
}

void World::DestroyTreeNow(GameObject& object) {
  if (object._dead) return;
  std::vector<GameObject*> tree;
  Gather(object, tree);
  // The tree is handled in rounds: every OnDisable runs before the first OnDestroy, and nothing is
  // marked dead by this call until both rounds are over. The inner loops use indices because a
  // callback may add components and reallocate the vector.
  for (GameObject* g : tree) {
    for (size_t i = 1; i < g->_components.size(); ++i) {
      Component* c = g->_components[i];
      if (!c->_dead) Disable(*c);
    }
  }
  for (GameObject* g : tree) {
    for (size_t i = 1; i < g->_components.size(); ++i) {
      Component* c = g->_components[i];
      if (!c->_dead && c->_awoken) {
        c->_awoken = false;  // OnDestroy runs once
        c->OnDestroy();
      }
    }
  }
  // Callbacks may have added children; they go with their parent.
  tree.clear();
  Gather(object, tree);
  Unlink(object);
  for (GameObject* g : tree) {
    g->_dead = true;
    g->_activeInHierarchy = false;
    for (Component* c : g->_components) {
      if (c->_dead) continue;
      StopTasks(*c);
      c->_dead = true;
      // Empties the handles at once, while the memory stays readable for loops that still hold raw
      // pointers.
      c->EndLifetime();
    }
    g->EndLifetime();
    _zombieObjects.push_back(g);
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c._dead) return;
  Disable(c);
  if (c._awoken) {
    c._awoken = false;
    c.OnDestroy();
  }
  StopTasks(c);
  c._dead = true;
  c.EndLifetime();
  // The component leaves its object here and is deleted through _zombieComponents; components of a
  // destroyed tree stay in their object's list instead.
  std::erase(c._gameObject->_components, &c);
  _zombieComponents.push_back(&c);
}

// Detaches only the top object; its descendants keep their links to each other.
void World::Unlink(GameObject& object) {
  Transform* t = object._transform;
  if (t->_parent) {
    std::erase(t->_parent->_children, t);
    t->_parent = nullptr;
  } else {
    std::erase(object._scene->_roots, t);
  }
}

// Call this between the frame steps, not from a component callback: it shrinks the lists that
// RunList is walking, and it does not purge _startWork.
void World::FlushDestroyed() {
  for (int pass = 0; pass < 16 && !_destroyQueue.empty(); ++pass) {
    _destroyWork.swap(_destroyQueue);
    for (Object* o : _destroyWork) {
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        // An entry may have died already with its parent's tree. It is still readable, since
        // deletion waits until after the passes, and the _dead test turns the call into a no-op.
        DestroyTreeNow(*g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
    _destroyWork.clear();
  }
  if (_zombieObjects.empty() && _zombieComponents.empty()) return;
  auto dead = [](const Component* c) { return c->_dead; };
  // Must precede the deletes: the lists hold raw pointers, and the predicate reads each component.
  for (List* list : {&_fixedUpdates, &_updates, &_lateUpdates, &_pending, &_startQueue}) std::erase_if(*list, dead);
  for (Component* c : _zombieComponents) delete c;
  _zombieComponents.clear();
  for (GameObject* g : _zombieObjects) delete g;
  _zombieObjects.clear();
}

void World::CollectAll(List& out) const {
  for (const Scene* scene : {&_persistent, static_cast<const Scene*>(_active)}) {
    for (Transform* root : scene->_roots) {
      std::vector<GameObject*> tree;
      Gather(*root->gameObject(), tree);
      for (GameObject* g : tree) {
        for (size_t i = 1; i < g->_components.size(); ++i) out.push_back(g->_components[i]);
      }
    }
  }
}

void World::SendApplicationPause(bool paused) {
  // Works on a snapshot, because callbacks may change the hierarchy; the state of each component
  // is therefore tested just before its call.
  List targets;
  CollectAll(targets);
  for (Component* c : targets) {
    if (c->_awoken && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

void World::SendApplicationQuit() {
  List targets;
  CollectAll(targets);
  // Every live component hears of the quit, so that the destruction that follows knows.
  for (Component* c : targets) {
    if (c->_awoken && !c->_dead) c->OnApplicationQuit();
  }
}

void World::DestroyEverything() {
  for (Scene* scene : {_active, &_persistent}) {
    // Copied for the same reason as in LoadScene. The active scene goes first, so its callbacks
    // can still use persistent objects.
    const auto roots = scene->_roots;
    for (Transform* root : roots) DestroyTreeNow(*root->gameObject());
  }
  FlushDestroyed();
}

// Inactive objects count too, as do those queued by Destroy but not yet flushed.
int World::ObjectCount() const {
  int n = 0;
  for (const Scene* scene : {&_persistent, static_cast<const Scene*>(_active)}) {
    for (Transform* root : scene->_roots) {
      std::vector<GameObject*> tree;
      Gather(*root->gameObject(), tree);
      n += static_cast<int>(tree.size());
    }
  }
  return n;
}

void Destroy(Component* component) {
  if (component) World::Current().Destroy(*component);
}

void Destroy(GameObject* object, float delay) {
  if (!object) return;
  Lifetime* life = object->GetLifetime();
  // The callback keeps the Lifetime and asks it first, as the object may be gone when the delay
  // ends. It then calls the queued Destroy, so the object lasts until the next FlushDestroyed.
  RoutineScheduler::Current().Invoke(object, life, "", delay, 0.0f, [life] {
    if (life->Alive()) Destroy(static_cast<GameObject*>(static_cast<Object*>(life->Target())));
  });
}

void DestroyImmediate(Component* component) {
  if (component) World::Current().DestroyImmediate(*component);
}

}  // namespace engine
