/*
 * Converts between screen pixels and points on an element's plane. Without a camera, world x, y
 * are taken directly as screen pixels; with one, the screen point becomes a ray that is cut with
 * the plane through the element's position. The hit test builds on the screen-to-local conversion.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local) {
  const Transform* t = rect.transform();
  if (!camera) {
    const Vector3 p = t->worldToLocalMatrix().MultiplyPoint3x4({screen.x, screen.y, 0.0f});
    local = {p.x, p.y};
    return true;
  }
  const Ray ray = camera->ScreenPointToRay(screen);
  const Vector3 normal = t->rotation() * Vector3::Forward();
  const float denom = Vector3::Dot(normal, ray.direction);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (std::fabs(denom) < 1e-6f) return false;
  const float distance = Vector3::Dot(t->position() - ray.origin, normal) / denom;
  if (distance < 0.0f) return false;
  const Vector3 p = t->InverseTransformPoint(ray.origin + ray.direction * distance);
  local = {p.x, p.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
  Vector2 local;
  // The order matters: local holds a result only if the conversion succeeded.
  return ScreenPointToLocalPoint(rect, screen, camera, local) && rect.rect().Contains(local);
}

bool LocalPointToScreenPoint(const RectTransform& rect, Vector2 local, const Camera* camera, Vector2& screen) {
  const Vector3 world = rect.transform()->TransformPoint({local.x, local.y, 0.0f});
  if (!camera) {
    screen = {world.x, world.y};
    return true;
  }
  const Vector3 s = camera->WorldToScreenPoint(world);
  // Written even when the result is false, so callers must check it before using the point.
  screen = {s.x, s.y};
  return s.z > 0.0f;
}

}  // namespace engine::RectTransformUtility
