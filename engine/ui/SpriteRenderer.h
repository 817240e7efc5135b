#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

class Sprite;

// A sprite standing in the world on its object's local x-y plane, sized by the sprite's pixels
// per unit, tinted by its colour. Drawn through the main camera over the 3D scene, below the
// interface (markers, attention pops).
class SpriteRenderer : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<SpriteRenderer>& f);

  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other) = default;

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool flipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  // Higher orders draw over lower ones; equal orders draw far to near.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Enabled renderers on active objects, in the order they were enabled.
  static const std::vector<SpriteRenderer*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
  int _sortingOrder = 0;
};

}  // namespace engine
