#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and an element's local rectangle coordinates.
// camera: the canvas's camera for world space, null for overlays.
namespace RectTransformUtility {

// The point of the element's plane under a screen point; false when the plane is edge-on or behind.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
// Where a local point of the element appears on the screen; false when behind the camera.
bool LocalPointToScreenPoint(const RectTransform& rect, Vector2 local, const Camera* camera, Vector2& screen);

}  // namespace RectTransformUtility
}  // namespace engine
