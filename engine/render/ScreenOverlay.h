#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture;

// Colour in bytes, as the screen holds it: a frame's interface is tens of thousands of vertices,
// kept here and again by the driver.
struct OverlayVertex {
  OverlayVertex() = default;
  OverlayVertex(Vector2 screen, Vector2 textureUv, Color color);
  Color color() const { return Color::FromBytes(rgba[0], rgba[1], rgba[2], rgba[3]); }

  Vector2 position;  // screen pixels, origin bottom-left, y up
  Vector2 uv;
  uint8_t rgba[4] = {};
};

// The 2D layer drawn over the 3D scene: the interface fills it every frame (from its late
// update) and the renderer draws it in insertion order, then it is emptied at the start of the
// next frame. Headless runs keep what was added, so tests can inspect it, and draw nothing.
class ScreenOverlay {
 public:
  // Consecutive triangles with the same texture and clip rectangle; drawn in one call.
  struct Batch {
    const Texture* texture;  // null: plain colour
    bool clipped;
    Vector2 clipMin, clipMax;
    int firstVertex;
    int vertexCount;
  };

  // A rectangle from min to max with the texture's uvMin..uvMax, tinted by color.
  // A null texture draws plain colour. Textures must outlive the frame.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, const Texture* texture);
  void AddQuad(Vector2 min, Vector2 max, Color color) { AddQuad(min, max, {0, 0}, {1, 1}, color, nullptr); }
  // Any shape as a triangle list (a radial fill, a ring); a count not a multiple of 3 is cut down.
  void AddTriangles(std::span<const OverlayVertex> vertices, const Texture* texture);

  // Drawing is restricted to min..max intersected with the enclosing clip until the matching PopClip.
  void PushClip(Vector2 min, Vector2 max);
  void PopClip();

  void Clear();
  std::span<const OverlayVertex> Vertices() const { return _vertices; }
  std::span<const Batch> Batches() const { return _batches; }
  bool Empty() const { return _vertices.empty(); }

 private:
  struct Clip {
    Vector2 min, max;
  };
  Batch& BatchFor(const Texture* texture);
  bool Culled(Vector2 min, Vector2 max) const;

  std::vector<OverlayVertex> _vertices;
  std::vector<Batch> _batches;
  std::vector<Clip> _clips;
};

}  // namespace engine
