/*
 * Turns local points into tinted screen-pixel vertices, three to a triangle. Begin sets the
 * matrix, camera and tint for one graphic and must come before any shape; Quad and Triangle then
 * feed Vertex, which calls ToScreen. Begin leaves the scale stack alone, so a parent's scale also
 * covers the graphics begun after it.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/render/Camera.h"

namespace engine {

void UiGeometry::Begin(const Matrix4x4& localToWorld, const Camera* camera, Color tint) {
  _localToWorld = localToWorld;
  _camera = camera;
  if (camera) {
    _projection =
        camera->viewportProjection(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  }
  _tint = tint;
  _culled = false;
  _vertices.clear();
}

void UiGeometry::PushScale(Vector2 centre, float scale) { _scales.push_back({centre, scale}); }

void UiGeometry::PopScale() {
  if (!_scales.empty()) _scales.pop_back();
}

bool UiGeometry::ToScreen(Vector2 local, Vector2& screen) const {
  const Vector3 world = ToWorld(local);
  if (_camera) {
    const Vector3 s = _projection.Project(world);
    if (s.z <= 0.0f) return false;
    screen = {s.x, s.y};
  } else {
    screen = {world.x, world.y};
  }
  // Scales act on pixels, after projection: a point at x 110 scaled by 0.9 about 100 lands at 109.
  for (size_t i = _scales.size(); i-- > 0;)
    screen = _scales[i].centre + (screen - _scales[i].centre) * _scales[i].scale;
  return true;
}

void UiGeometry::Vertex(Vector2 local, Vector2 uv, Color color) {
  Vector2 screen;
  // The vertex is still added, which keeps the triangles whole; the caller must check culled().
  if (!ToScreen(local, screen)) _culled = true;
  _vertices.push_back({screen, uv, color * _tint});
}

void UiGeometry::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  Triangle(min, {max.x, min.y}, max, uvMin, {uvMax.x, uvMin.y}, uvMax, color);
  Triangle(min, max, {min.x, max.y}, uvMin, uvMax, {uvMin.x, uvMax.y}, color);
}

void UiGeometry::Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, Color color) {
  Vertex(a, uvA, color);
  Vertex(b, uvB, color);
  Vertex(c, uvC, color);
}

}  // namespace engine
