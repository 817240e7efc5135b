/*
 * A capsule collider set by radius, full height and axis, from which CreateShape makes the Bullet
 * shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height counts the two caps.
class CapsuleCollider : public Collider {
 public:
  // The values double as vector component indices; the navigation build uses direction() to pick
  // the component to lengthen.
  enum Direction { X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;
  static void Describe(ComponentFields<CapsuleCollider>& f);

  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }
  void SetDirection(int direction);
  btCollisionShape* CreateShape(Vector3 scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = Y_AXIS;
};

}  // namespace engine
