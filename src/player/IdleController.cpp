/*
 * Turns joystick deflection into motion of a rigidbody. OnJoystick stores the deflection in _pan
 * and raises the move and idle events; FixedUpdate then reads _pan to set the heading and the
 * horizontal velocity, and adds lift while _fly is set. Jumps, flights and quakes are impulses on
 * the same body, timed by delayed callbacks that switch _fly and _quake. The first collision after
 * a quake's dive sends a shockwave out through the character.
 */
#include "src/player/IdleController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

namespace {
constexpr float MIN_DIRECTION = 0.00001f;

// A near-zero vector gives zero, which avoids dividing by zero and makes a neutral stick mean no
// direction.
engine::Vector3 Direction(engine::Vector3 d) {
  return d.Magnitude() > MIN_DIRECTION ? d / d.Magnitude() : engine::Vector3{};
}
}  // namespace

void IdleController::Describe(engine::ComponentFields<IdleController>& f) {
  f.Field("_speed", &IdleController::_speed);
}

void IdleController::Awake() {
  VtBehaviour::Awake();
  // SpeedRatio divides by this starting speed: during a rage on a speed of 9 it gives 13.5 / 9 =
  // 1.5.
  _defaultSpeed = _speed;
  _rb = GetComponent<engine::Rigidbody>();
  InitJoystick();
}

void IdleController::InitJoystick() {
  game()->menuGame->uiJoystick->onMove.Subscribe(
      GetLifetime(), [this](engine::Vector2 v, UiJoystick::e_Action action) { OnJoystick(v, action); });
}

void IdleController::OnJoystick(engine::Vector2 v, UiJoystick::e_Action action) {
  if (game()->state() != Game::States::Playing) return;
  switch (action) {
    case UiJoystick::e_Action::EXECUTING:
      _pan = v;
      OnMove.Raise();
      break;
    case UiJoystick::e_Action::ENDED:
      _pan = {};
      OnIdle.Raise();
      break;
    // Touching down moves nothing by itself; the first EXECUTING update sets the deflection.
    case UiJoystick::e_Action::BEGAN: break;
  }
}

void IdleController::SetSpeed(float speed) {
  _speed = speed;
  OnChangeSpeed.Raise();
}

void IdleController::Stop(bool value) {
  // A freeze keeps _stop as it is, so to hold the body still Stop(true) must come before
  // SetFreezeStop(true).
  if (!_freezeStop) _stop = value;
}

void IdleController::FixedUpdate() {
  // Stopping skips the steering and the lift but does not clear the velocity the body already has.
  if (_stop) return;
  Rotate();
  Move();
  if (_fly) Fly();
}

void IdleController::Rotate() {
  const float px = std::clamp(_pan.x, -1.0f, 1.0f);
  const float py = std::clamp(_pan.y, -1.0f, 1.0f);
  const engine::Transform& view = *cam()->vtCamera->transform();
  const engine::Vector3 d = Direction(view.forward() * py + view.right() * px);
  const engine::Vector3 at = transform()->position();
  // Dropping y after the division shortens the vector but leaves its heading, the same one Move
  // uses.
  transform()->LookAt(at + engine::Vector3{d.x, 0.0f, d.z});
}

void IdleController::Move() {
  const float px = std::clamp(_pan.x, -1.0f, 1.0f);
  const float py = std::clamp(_pan.y, -1.0f, 1.0f);
  const engine::Transform& view = *cam()->vtCamera->transform();
  const engine::Vector3 f = view.forward();
  const engine::Vector3 r = view.right();
  // Flattened but not re-normalised, as the turning above is not.
  const engine::Vector3 d = Direction(engine::Vector3{f.x, 0.0f, f.z} * py + engine::Vector3{r.x, 0.0f, r.z} * px);
  // The larger axis, not the length: a full diagonal runs at 70.7 % of the speed.
  const float m = std::max(std::fabs(px), std::fabs(py));
  // The vertical speed is carried over, else each step would wipe out gravity and the jump, fly
  // and dive impulses. The horizontal part is replaced, so a centred stick halts the body at once.
  const float vy = _rb->velocity().y;
  _rb->SetVelocity(d * (_speed * m) + engine::Vector3{0.0f, vy, 0.0f});
}

void IdleController::Fly() {
  _rb->AddForce(engine::Vector3::Up() * (FLY_CONTINUOUS_FORCE * engine::Time::FixedDeltaTime()),
                engine::ForceMode::Force);
}

// The impulse gives the take-off; the flag then has FixedUpdate add lift until the callback clears
// it after 3 seconds.
void IdleController::StartFly() {
  _fly = true;
  _rb->AddForce(engine::Vector3::Up() * FLY_JUMP_FORCE, engine::ForceMode::Impulse);
  InvokeCallback(
      FLY_SECONDS, [this] { _fly = false; }, false);
}

void IdleController::Jump() { _rb->AddForce(engine::Vector3::Up() * JUMP_FORCE, engine::ForceMode::Impulse); }

void IdleController::StartQuake() {
  Jump();
  InvokeCallback(
      QUAKE_DIVE_DELAY,
      [this] {
        // Set only when the dive begins, half a second after the jump, so that contacts during
        // take-off do not set off the shockwave.
        _quake = true;
        _rb->AddForce(engine::Vector3::Down() * FALL_FORCE, engine::ForceMode::Impulse);
      },
      false);
}

// Rage scales the current speed in place, 9 to 13.5 and back, so starts and stops must come in
// pairs. Neither raises OnChangeSpeed.
void IdleController::StartRage() { _speed *= RAGE_FACTOR; }
void IdleController::StopRage() { _speed /= RAGE_FACTOR; }

void IdleController::OnCollisionEnter(const engine::Collision& collision) {
  if (!_quake) return;
  // Cleared at the first contact, so one quake gives one shockwave however many collisions follow.
  _quake = false;
  GenerateShockwave(collision.GetContact(0).point);
}

void IdleController::GenerateShockwave(engine::Vector3 point) { player()->Character()->ShockWave(point); }

}  // namespace Vantor
