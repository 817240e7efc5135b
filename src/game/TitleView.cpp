/*
 * Circles the camera around the rig's target while this component is enabled. Each late update
 * advances the yaw, then places the rig on the circle; the yaw restarts at zero on every enable.
 */
#include "src/game/TitleView.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "src/player/Cam.h"

namespace Vantor {

void TitleView::Describe(engine::ComponentFields<TitleView>& f) {
  f.Field("_distance", &TitleView::_distance)
      .Field("_pitch", &TitleView::_pitch)
      .Field("_orbitSpeed", &TitleView::_orbitSpeed);
}

void TitleView::OnEnable() {
  VtBehaviour::OnEnable();
  // Each visit starts looking the way the game camera does: across the river from the south.
  _yaw = 0.0f;
}

void TitleView::LateUpdate() {
  Cam* rig = cam();
  if (!rig || !rig->vtCamera || !rig->target) return;
  _yaw += _orbitSpeed * engine::Time::DeltaTime();
  const engine::Quaternion heading = engine::Quaternion::Euler(0.0f, _yaw, 0.0f);
  const engine::Vector3 focus = rig->target->position();
  const engine::Vector3 look = heading * (engine::Quaternion::Euler(_pitch, 0.0f, 0.0f) * engine::Vector3::Forward());
  // At pitch 30 and distance 34 the rig stands 17 above the target and about 29.4 behind it. The
  // rig takes the heading and the camera the pitch, which together give the direction in look.
  rig->transform()->SetPositionAndRotation(focus - look * _distance, heading);
  rig->vtCamera->transform()->SetLocalRotation(engine::Quaternion::Euler(_pitch, 0.0f, 0.0f));
}

}  // namespace Vantor
