/*
 * Re-aims the object at the game camera's current position on every update.
 */
#include "src/player/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "src/player/Cam.h"

namespace Vantor {

void LookAtCamera::Update() { transform()->LookAt(cam()->vtCamera->transform()->position()); }

}  // namespace Vantor
