#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Vantor {

class UiJoystick;

// Walks its object over the ground as a joystick deflects, without the game around it (the
// demo island's beaver): a steady speed at full deflection, facing the way it goes, kept on the
// first collider below and inside a square. Its dust plays while it walks, and a follower (the
// camera) keeps its offset from it.
class JoystickWalker : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<JoystickWalker>& f);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 public:  // scene data
  engine::Ref<UiJoystick> _joystick;
  float _speed = 9.0f;
  float _bounds = 38.0f;  // half the side of the square it stays in, about the world's origin
  float _lift = 0.55f;    // its pivot above the ground
  float _lowest = 0.0f;   // ground height it never goes under (it swims at the water line)
  engine::Ref<engine::ParticleSystem> _dust;
  engine::Ref<engine::Transform> _follower;
  engine::Vector3 _followOffset{0.0f, 15.0f, -15.0f};

 private:
  engine::Vector2 _stick;
};

}  // namespace Vantor
