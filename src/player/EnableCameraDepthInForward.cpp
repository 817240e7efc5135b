/*
 * Switches on the depth texture of the camera beside it, unless already on.
 */
#include "src/player/EnableCameraDepthInForward.h"

#include "engine/render/Camera.h"

namespace Vantor {

void EnableCameraDepthInForward::Set() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera->depthTexture()) camera->SetDepthTexture(true);
}

}  // namespace Vantor
