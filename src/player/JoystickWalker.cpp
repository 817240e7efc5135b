/*
 * Moves an object by a stored joystick deflection, setting its position directly instead of
 * driving a physics body. The subscription made in Start keeps _stick current, Update turns it
 * into position, height, facing and dust, and LateUpdate places the follower from the resulting
 * position.
 */
#include "src/player/JoystickWalker.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "src/player/UiJoystick.h"

namespace Vantor {

namespace {
// The ground is looked for from this far above the walker, down twice as far.
constexpr float PROBE_HEIGHT = 50.0f;
}  // namespace

void JoystickWalker::Describe(engine::ComponentFields<JoystickWalker>& f) {
  f.Field("_joystick", &JoystickWalker::_joystick)
      .Field("_speed", &JoystickWalker::_speed)
      .Field("_bounds", &JoystickWalker::_bounds)
      .Field("_lift", &JoystickWalker::_lift)
      .Field("_lowest", &JoystickWalker::_lowest)
      .Field("_dust", &JoystickWalker::_dust)
      .Field("_follower", &JoystickWalker::_follower)
      .Field("_followOffset", &JoystickWalker::_followOffset);
}

void JoystickWalker::Start() {
  // Without a joystick _stick stays zero: the object stands still but is still set on the ground.
  if (!_joystick) return;
  _joystick->onMove.Subscribe(GetLifetime(), [this](engine::Vector2 deflection, UiJoystick::e_Action action) {
    // The joystick's last event still carries a deflection, so the end is turned into zero here. A
    // static joystick can report more than 1, hence the clamp.
    _stick =
        action == UiJoystick::e_Action::ENDED ? engine::Vector2{} : engine::Vector2::ClampMagnitude(deflection, 1.0f);
  });
}

void JoystickWalker::Update() {
  engine::Transform& t = *transform();
  const engine::Vector3 move{_stick.x, 0.0f, _stick.y};
  // The stick's axes map straight to world x and z, whatever way the camera faces.
  engine::Vector3 p = t.position() + move * (_speed * engine::Time::DeltaTime());
  p.x = engine::Mathf::Clamp(p.x, -_bounds, _bounds);
  p.z = engine::Mathf::Clamp(p.z, -_bounds, _bounds);
  engine::RaycastHit ground;
  // Triggers are ignored so that zones do not count as ground. If nothing is hit, the height stays
  // as it was.
  const bool found = engine::Physics::Raycast(p + engine::Vector3{0.0f, PROBE_HEIGHT, 0.0f}, engine::Vector3::Down(),
                                              ground, 2.0f * PROBE_HEIGHT, engine::Physics::DEFAULT_RAYCAST_LAYERS,
                                              engine::QueryTriggerInteraction::Ignore);
  // With the default lift, ground at 3 gives 3.55, while ground at -2 is raised to 0 and gives
  // 0.55.
  if (found) p.y = std::max(ground.point.y, _lowest) + _lift;
  t.SetPosition(p);
  // Both limits are squared lengths: dust needs a deflection above 0.1, turning only one above
  // 0.01. Below that the last facing is kept, as a zero vector has no direction.
  const bool walking = move.SqrMagnitude() > 0.01f;
  if (move.SqrMagnitude() > 1e-4f) t.SetRotation(engine::Quaternion::LookRotation(move));
  // Acts only when the state changes, so Play is not called again on every walking frame.
  if (_dust && walking != _dust->IsEmitting()) {
    if (walking) {
      _dust->Play();
    } else {
      _dust->Stop();
    }
  }
}

void JoystickWalker::LateUpdate() {
  if (_follower) _follower->SetPosition(transform()->position() + _followOffset);
}

}  // namespace Vantor
