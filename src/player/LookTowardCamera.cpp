/*
 * Copies the camera's pitch once per enabling, so a camera that tilts later is not followed until
 * the object is enabled again.
 */
#include "src/player/LookTowardCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "src/player/Cam.h"

namespace Vantor {

void LookTowardCamera::OnEnable() {
  transform()->SetRotation(engine::Quaternion::Identity());
  engine::Vector3 euler = transform()->localEulerAngles();
  euler.x = cam()->vtCamera->transform()->localEulerAngles().x;
  transform()->SetLocalEulerAngles(euler);
}

}  // namespace Vantor
