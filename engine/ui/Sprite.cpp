/*
 * Works out which part of a texture a sprite shows, as texture coordinates derived once from its
 * pixel rectangle.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _rect(pixelRect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  if (!_texture) return;
  const float w = static_cast<float>(_texture->width());
  const float h = static_cast<float>(_texture->height());
  if (_rect.width <= 0.0f || _rect.height <= 0.0f) _rect = {0.0f, 0.0f, w, h};
  // In a texture 256 wide, a rectangle at x 64, width 64, gives u from 0.25 to 0.5.
  _uvMin = {_rect.x / w, _rect.y / h};
  _uvMax = {(_rect.x + _rect.width) / w, (_rect.y + _rect.height) / h};
}

}  // namespace engine
