/*
 * Moves the rig on each physics step towards a position picked by _view, and turns the rig and its
 * camera towards matching angles. View requests only store the view and the dam viewpoint;
 * FixedUpdate turns them into motion. The offsets are measured once in Awake, so the rig's
 * placement relative to the character in the scene sets the follow distance.
 */
#include "src/player/Cam.h"

#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/player/Character.h"

namespace Vantor {

void Cam::Describe(engine::ComponentFields<Cam>& f) {
  f.Field("vtCamera", &Cam::vtCamera).Field("worldCamera", &Cam::worldCamera).Field("chara", &Cam::chara);
}

void Cam::Awake() {
  VtBehaviour::Awake();
  _temp_viewpoint = transform();
  // Sets target, which the offset on the next line reads.
  Reset();
  _delta = transform()->position() - target->position();
  _delta_left_grotto = _delta + DELTA_LEFT_GROTTO;
  _delta_right_grotto = _delta + DELTA_RIGHT_GROTTO;
}

void Cam::Reset() { target = chara->transform(); }

void Cam::MoveToPlayer() { transform()->SetPosition(target->position() + _delta); }

void Cam::RequestView(CameraView view) {
  if (_view == CameraView::Dam) {
    _next_view = view;
  } else {
    _view = view;
  }
}

void Cam::ChangeView(CameraView view, engine::Transform& viewpoint) {
  _temp_viewpoint = &viewpoint;
  ChangeView(view, false);
}

void Cam::ChangeView(CameraView view, bool force) {
  // Force ends the dam view at once and leaves _next_view untouched; without it the request would
  // wait.
  if (force && _view == CameraView::Dam) {
    _view = view;
    return;
  }
  // From Player, a dam request stores Player in _next_view; a swimming request made during the dam
  // view replaces it, and ChangeViewNext then goes to swimming.
  if (view == CameraView::Dam) _next_view = _view;
  RequestView(view);
}

void Cam::SetNewPos(engine::Vector3 newPos) {
  engine::Tweens::Move(*transform(), newPos + _delta + engine::Vector3{0.0f, NEW_POS_LIFT, 0.0f}, NEW_POS_SECONDS);
}

void Cam::FixedUpdate() {
  const engine::Vector3 t = target->position();
  const engine::Vector3 here = transform()->position();
  engine::Vector3 p = t + _delta;
  float smooth = FOLLOW_SMOOTH_TIME;
  engine::Vector3 rigEuler;
  engine::Vector3 cameraEuler{45.0f, 0.0f, 0.0f};
  switch (_view) {
    case CameraView::Player: break;
    case CameraView::Dam:
      p = _temp_viewpoint->position();
      smooth = DAM_SMOOTH_TIME;
      break;
    case CameraView::LeftGrotto:
      p = t + _delta_left_grotto;
      cameraEuler.y = -45.0f;
      break;
    case CameraView::RightGrotto:
      p = t + _delta_right_grotto;
      cameraEuler.y = 45.0f;
      break;
    case CameraView::ForwardGrotto:
      rigEuler.x = -30.0f;
      // The offset turns down with the rig, so the beaver stays in sight under the lower view.
      p = t + transform()->localRotation() * _delta;
      break;
    case CameraView::SwimmingPlayer: p.y = here.y; break;  // no bobbing with the swimmer
  }
  // _velocity carries over between steps and views, so a change of view bends the motion instead
  // of restarting it from rest.
  transform()->SetPosition(engine::Vector3::SmoothDamp(
      here, p, _velocity, smooth, std::numeric_limits<float>::infinity(), engine::Time::FixedDeltaTime()));
  // A share of the remaining angle, not a fixed speed: a 0.02 second step covers 0.06 of it, so
  // turns slow down as they finish.
  const float turn = TURN_RATE * engine::Time::FixedDeltaTime();
  transform()->SetLocalRotation(
      engine::Quaternion::Slerp(transform()->localRotation(), engine::Quaternion::Euler(rigEuler), turn));
  engine::Transform& view = *vtCamera->transform();
  view.SetLocalRotation(engine::Quaternion::Slerp(view.localRotation(), engine::Quaternion::Euler(cameraEuler), turn));
}

}  // namespace Vantor
