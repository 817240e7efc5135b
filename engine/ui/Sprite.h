#pragma once

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// A picture cut from a texture: a pixel rectangle of it, with a pivot, and a size in world
// units for sprite renderers (pixelsPerUnit).
class Sprite {
 public:
  // The whole texture when rect is empty.
  explicit Sprite(std::shared_ptr<Texture> texture, Rect pixelRect = {}, Vector2 pivot = {0.5f, 0.5f},
                  float pixelsPerUnit = 100.0f);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture) {
    return std::make_shared<Sprite>(std::move(texture));
  }

  const Texture* texture() const { return _texture.get(); }
  const std::shared_ptr<Texture>& sharedTexture() const { return _texture; }
  Rect rect() const { return _rect; }
  Vector2 pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  Vector2 uvMin() const { return _uvMin; }
  Vector2 uvMax() const { return _uvMax; }
  // Width over height of the picture.
  float aspect() const { return _rect.height > 0.0f ? _rect.width / _rect.height : 1.0f; }

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit;
  Vector2 _uvMin;
  Vector2 _uvMax{1.0f, 1.0f};
};

}  // namespace engine
