/*
 * Gives the canvas beside it the rig's worldCamera, not vtCamera, during Awake.
 */
#include "src/player/GetWorldSpaceCamera.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/player/Cam.h"

namespace Vantor {

void GetWorldSpaceCamera::Awake() {
  VtBehaviour::Awake();
  GetComponent<engine::Canvas>()->SetWorldCamera(cam()->worldCamera.Get());
}

}  // namespace Vantor
