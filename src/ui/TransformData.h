#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace Vantor {

// A transform's local placement kept as plain data, to be written back later.
struct TransformData {
  engine::Vector3 LocalPosition = engine::Vector3::Zero();
  engine::Vector3 LocalEulerRotation = engine::Vector3::Zero();  // degrees
  engine::Vector3 LocalScale = engine::Vector3::One();

  TransformData() = default;
  explicit TransformData(const engine::Transform& t);
  void ApplyTo(engine::Transform& t) const;

  template <class F>
  void JsonFields(F& f) {
    f("LocalPosition", LocalPosition);
    f("LocalEulerRotation", LocalEulerRotation);
    f("LocalScale", LocalScale);
  }
};

}  // namespace Vantor
