/*
 * Collects the triangles of a 2D layer in one vertex list and cuts that list into batches, so a
 * run sharing texture and clip rectangle needs one draw call. Both ways of adding shapes look up a
 * batch first and then append their vertices, which keeps each batch contiguous and in insertion
 * order. The clip stack is read at that moment, so pushing or popping affects only what is added
 * afterwards.
 */
#include "engine/render/ScreenOverlay.h"

#include <algorithm>

namespace engine {

// Only the last batch may be joined: an earlier one would break the drawing order and its
// contiguous vertex range. Append the vertices right after this call, since a new batch starts at
// the current end of _vertices.
ScreenOverlay::Batch& ScreenOverlay::BatchFor(const Texture* texture) {
  const bool clipped = !_clips.empty();
  const Clip clip = clipped ? _clips.back() : Clip{};
  if (!_batches.empty()) {
    Batch& last = _batches.back();
    if (last.texture == texture && last.clipped == clipped &&
        (!clipped || (last.clipMin == clip.min && last.clipMax == clip.max))) {
      return last;
    }
  }
  _batches.push_back({texture, clipped, clip.min, clip.max, static_cast<int>(_vertices.size()), 0});
  return _batches.back();
}

bool ScreenOverlay::Culled(Vector2 min, Vector2 max) const {
  if (_clips.empty()) return false;
  const Clip& c = _clips.back();
  // Corners may come in either order, as in a mirrored quad, so they are sorted before the
  // comparison.
  const float x0 = std::min(min.x, max.x), x1 = std::max(min.x, max.x);
  const float y0 = std::min(min.y, max.y), y1 = std::max(min.y, max.y);
  return x1 <= c.min.x || x0 >= c.max.x || y1 <= c.min.y || y0 >= c.max.y;
}

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>((v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v)) * 255.0f + 0.5f); }
}  // namespace

OverlayVertex::OverlayVertex(Vector2 screen, Vector2 textureUv, Color color)
    : position(screen), uv(textureUv), rgba{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)} {}

void ScreenOverlay::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
                            const Texture* texture) {
  if (Culled(min, max)) return;
  Batch& batch = BatchFor(texture);
  const OverlayVertex a{min, uvMin, color};
  const OverlayVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  const OverlayVertex c{max, uvMax, color};
  const OverlayVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
  batch.vertexCount += 6;
}

void ScreenOverlay::AddTriangles(std::span<const OverlayVertex> vertices, const Texture* texture) {
  const size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  Batch& batch = BatchFor(texture);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
  batch.vertexCount += static_cast<int>(count);
}

void ScreenOverlay::PushClip(Vector2 min, Vector2 max) {
  Clip clip{{std::min(min.x, max.x), std::min(min.y, max.y)}, {std::max(min.x, max.x), std::max(min.y, max.y)}};
  if (!_clips.empty()) {
    const Clip& outer = _clips.back();
    clip.min = {std::max(clip.min.x, outer.min.x), std::max(clip.min.y, outer.min.y)};
    // The outer maximum keeps a clip outside its parent from inverting: x 50..60 within 0..40
    // becomes 50..50, which is empty.
    clip.max = {std::max(clip.min.x, std::min(clip.max.x, outer.max.x)),
                std::max(clip.min.y, std::min(clip.max.y, outer.max.y))};
  }
  _clips.push_back(clip);
}

void ScreenOverlay::PopClip() {
  // An unmatched pop is the caller's slip; ignoring it keeps the rest of the frame drawable.
  if (!_clips.empty()) _clips.pop_back();
}

void ScreenOverlay::Clear() {
  _vertices.clear();
  _batches.clear();
  _clips.clear();
}

}  // namespace engine
