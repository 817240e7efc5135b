#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantor::Quillon {

// Searches and helpers on scene objects.
class VtSceneObjectExtensions {
 public:
  // Depth-first over every descendant, children in order.
  static engine::GameObject* FindChildByNameRec(const engine::GameObject& that, const std::string& n, bool assert);
  static engine::GameObject* FindChildByName(const engine::GameObject& that, const std::string& n, bool assert);
  // A new child named n (the type's name when n is empty) carrying a new T.
  template <class T>
  static T* AddChildObject(engine::GameObject& that, std::string n) {
    if (n.empty()) n = engine::ComponentTypeOf<T>().name;
    return engine::GameObject::Create(std::move(n), that.transform())->AddComponent<T>();
  }
  static void SetLayerRec(engine::GameObject& that, int layer);
};

}  // namespace Vantor::Quillon
