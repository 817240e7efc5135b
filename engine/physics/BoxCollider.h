/*
 * A box collider defined by its size, which SetSize changes and CreateShape turns into a Bullet
 * shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  static void Describe(ComponentFields<BoxCollider>& f);

  Vector3 size() const { return _size; }
  void SetSize(Vector3 size);
  btCollisionShape* CreateShape(Vector3 scale) const override;

 private:
  // Full edge lengths before scaling, not half extents.
  Vector3 _size = Vector3::One();
};

}  // namespace engine
