#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Rigidbody;
}  // namespace engine

namespace Vantor {

class DamController;
class MultiConstruction;

// The beaver's house: a body that follows the beaver along the depth axis when it is more than
// 15 units away, and jumps to the nearest dam when it is more than 50 away.
class House : public VtBehaviour {
 public:
  static constexpr float FOLLOW_DISTANCE = 15.0f;
  static constexpr float HURRY_DISTANCE = 30.0f;
  static constexpr float JUMP_DISTANCE = 50.0f;
  static constexpr float HURRY_FACTOR = 10.0f;
  static constexpr float PLACE_DELAY = 0.1f;
  static constexpr float MOVE_DELAY = 1.0f;
  static constexpr float GROW_SECONDS = 0.3f;
  static constexpr float JUMP_COOLDOWN = 1.0f;

  // Scene values.
  float _speed = 5.0f;
  engine::Vector3 _spawnOffset{0.0f, 0.0f, 7.0f};
  // Kept for the scene; nothing reads it.
  engine::Ref<MultiConstruction> construction;

  static void Describe(engine::ComponentFields<House>& f);

  bool IsMoving() const { return _isMoving; }
  bool IsTeleporting() const { return _isTeleporting; }
  float speed() const { return _speed; }
  void TP();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // The dam of the level loader's closest map.
  DamController* ClosestDam() const;

  engine::Ref<engine::Rigidbody> _rb;
  float _startSpeed = 5.0f;
  bool _isTeleporting = false;
  bool _isMoving = false;
};

}  // namespace Vantor
