#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

// Collects the triangles of one graphic, turning its local rectangle coordinates into screen
// pixels: through the canvas's own matrix for overlays, through a camera for world space.
// Reused from graphic to graphic, so drawing allocates nothing once warmed up.
class UiGeometry {
 public:
  // camera: null for overlay canvases. tint multiplies every colour.
  void Begin(const Matrix4x4& localToWorld, const Camera* camera, Color tint);
  // A screen-space scale about centre on everything after it (pressed buttons); nests.
  void PushScale(Vector2 centre, float scale);
  void PopScale();
  void ClearScales() { _scales.clear(); }

  void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
  void Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, Color color);

  // Local point to screen pixels; false when it lies behind the camera.
  bool ToScreen(Vector2 local, Vector2& screen) const;
  Vector3 ToWorld(Vector2 local) const { return _localToWorld.MultiplyPoint3x4(Vector3{local.x, local.y, 0.0f}); }

  const std::vector<OverlayVertex>& vertices() const { return _vertices; }
  void Clear() { _vertices.clear(); }
  // Some vertex fell behind the camera; the graphic is not drawn.
  bool culled() const { return _culled; }

 private:
  struct Scale {
    Vector2 centre;
    float scale;
  };
  void Vertex(Vector2 local, Vector2 uv, Color color);

  Matrix4x4 _localToWorld;
  const Camera* _camera = nullptr;
  Camera::ViewportProjection _projection;  // the camera's, taken once per Begin
  Color _tint = Color::White();
  bool _culled = false;
  std::vector<Scale> _scales;
  std::vector<OverlayVertex> _vertices;
};

}  // namespace engine
