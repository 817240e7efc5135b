#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct BodyState;
template <class C>
class ComponentFields;

enum class ForceMode {
  Force,           // over the step, divided by the mass
  Acceleration,    // over the step, mass ignored
  Impulse,         // at once, divided by the mass
  VelocityChange,  // at once, mass ignored
};

// Bit set of axes the solver may not move or turn, in world space.
enum RigidbodyConstraints : int {
  FREEZE_NONE = 0,
  FREEZE_POSITION_X = 1 << 1,
  FREEZE_POSITION_Y = 1 << 2,
  FREEZE_POSITION_Z = 1 << 3,
  FREEZE_ROTATION_X = 1 << 4,
  FREEZE_ROTATION_Y = 1 << 5,
  FREEZE_ROTATION_Z = 1 << 6,
  FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
  FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
  FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

enum class RigidbodyInterpolation { None, Interpolate };

// A body moved by the physics world. Its colliders are the enabled colliders on its object and
// below it (down to the next Rigidbody). A kinematic body follows its transform (moved by code or
// MovePosition) and pushes dynamic bodies out of its way. The centre of mass is the object's origin.
class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;
  static void Describe(ComponentFields<Rigidbody>& f);

  float mass() const { return _mass; }
  void SetMass(float mass);
  // Linear and angular drag: the velocity loses drag × step of itself per step.
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  int constraints() const { return _constraints; }
  void SetConstraints(int constraints);
  RigidbodyInterpolation interpolation() const { return _interpolation; }
  // Interpolate draws the transform between the last two physics steps.
  void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }

  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // The body's placement in the physics world (the transform may show an interpolated one).
  Vector3 position() const;
  Quaternion rotation() const;
  // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  int _constraints = FREEZE_NONE;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  // Kept while the body is not in the world, handed over when it enters.
  Vector3 _velocity;
  Vector3 _angularVelocity;
  BodyState* _state = nullptr;
};

}  // namespace engine
