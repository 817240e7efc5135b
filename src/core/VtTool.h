#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vantor::Quillon {

// Geometry and search helpers of the kit.
class VtTool {
 public:
  // The element nearest to origin (straight-line distance); the earlier one on ties.
  template <class T>
  static T* FindClosestComponentInList(const std::vector<T*>& list, engine::Vector3 origin) {
    T* best = nullptr;
    float bestDistance = 0.0f;
    for (T* c : list) {
      const float d = engine::Vector3::Distance(c->transform()->position(), origin);
      if (!best || d < bestDistance) {
        best = c;
        bestDistance = d;
      }
    }
    return best;
  }

  // Among the colliders overlapping the sphere, the nearest whose object carries a T.
  template <class T>
  static T* FindClosestComponent(engine::Vector3 origin, float distance) {
    T* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::Collider* collider : Overlap(origin, distance)) {
      T* c = collider->GetComponent<T>();
      if (!c) continue;
      const float d = engine::Vector3::Distance(collider->transform()->position(), origin);
      if (!best || d < bestDistance) {
        best = c;
        bestDistance = d;
      }
    }
    return best;
  }

  static engine::Transform* FindClosestTransform(const std::string& tag, engine::Vector3 origin, float distance);
  // The nearest tagged collider not behind the transform (beside it or at its position counts).
  static engine::Transform* FindNearestForwardTarget(const std::string& tag, const engine::Transform& transform,
                                                     float distance);
  // Turns origin towards target by at most speed degrees per second this frame.
  static void Turn(engine::Transform& origin, engine::Vector3 target, float speed);
  // Moves a value from start to target over duration seconds, once per frame, calling back each time.
  static engine::Routine MoveValue(std::function<void(float)> callback, float start, float target, float duration);

 private:
  // The colliders overlapping the sphere, in a buffer reused between calls.
  static const std::vector<engine::Collider*>& Overlap(engine::Vector3 origin, float distance);
};

}  // namespace Vantor::Quillon
