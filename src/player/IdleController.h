#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"
#include "src/player/UiJoystick.h"

namespace engine {
template <class C>
class ComponentFields;
class Rigidbody;
}  // namespace engine

namespace Vantor {

// Drives the beaver's body from the joystick: every physics step it turns towards the stick
// (relative to the camera) and replaces the horizontal velocity. Also the fly and quake impulses.
class IdleController : public VtBehaviour {
 public:
  static constexpr float FALL_FORCE = 60.0f;
  static constexpr float JUMP_FORCE = 20.0f;
  static constexpr float FLY_JUMP_FORCE = 15.0f;
  static constexpr float FLY_CONTINUOUS_FORCE = 250.0f;
  static constexpr float FLY_SECONDS = 3.0f;
  static constexpr float QUAKE_DIVE_DELAY = 0.5f;
  static constexpr float RAGE_FACTOR = 1.5f;

  static void Describe(engine::ComponentFields<IdleController>& f);

  engine::Event<> OnMove;
  engine::Event<> OnIdle;
  engine::Event<> OnChangeSpeed;

  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  float DefaultSpeed() const { return _defaultSpeed; }
  float SpeedRatio() const { return _speed / _defaultSpeed; }
  engine::Vector2 pan() const { return _pan; }

  // Ignored while FreezeStop is set, so ordinary stops and resumes cannot lift a freeze.
  void Stop(bool value);
  bool FreezeStop() const { return _freezeStop; }
  void SetFreezeStop(bool value) { _freezeStop = value; }
  bool stopped() const { return _stop; }
  bool flying() const { return _fly; }
  bool quaking() const { return _quake; }

  void InitJoystick();
  void StartFly();
  void Jump();
  void StartQuake();
  void StartRage();
  void StopRage();
  void GenerateShockwave(engine::Vector3 point);

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnJoystick(engine::Vector2 v, UiJoystick::e_Action action);
  void Rotate();
  void Move();
  void Fly();

  float _speed = 9.0f;
  float _defaultSpeed = 9.0f;
  engine::Vector2 _pan;
  engine::Ref<engine::Rigidbody> _rb;
  bool _stop = false;
  bool _fly = false;
  bool _quake = false;
  bool _freezeStop = false;
};

}  // namespace Vantor
