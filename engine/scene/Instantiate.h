#pragma once

#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Copies an object (live or template) with its components, fields and children into the active
// scene, or under parent. Handles inside the copy that pointed into the original point into the copy.
// The copy keeps the original's local placement under the new parent.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// The copy is placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies several root objects at once, as the roots of one scene: handles from one of them into
// another point into the copies too. The copies get their creation steps together.
std::vector<GameObject*> InstantiateRoots(const std::vector<GameObject*>& originals);
// The same, returning the copy's counterpart of a component of the original.
Component* InstantiateComponent(const Component& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);

template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
  return static_cast<T*>(InstantiateComponent(original, parent, nullptr, nullptr));
}
template <class T>
T* Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  return static_cast<T*>(InstantiateComponent(original, parent, &position, &rotation));
}

}  // namespace engine
