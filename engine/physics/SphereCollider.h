#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  static void Describe(ComponentFields<SphereCollider>& f);

  float radius() const { return _radius; }
  void SetRadius(float radius);
  // The radius scales with the largest axis of the object's scale.
  btCollisionShape* CreateShape(Vector3 scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
