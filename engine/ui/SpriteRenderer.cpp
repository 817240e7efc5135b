/*
 * Keeps the list of enabled sprite renderers, which the enable and disable hooks fill and empty.
 */
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::Active() { return Registry(); }

void SpriteRenderer::OnEnable() { Registry().push_back(this); }

void SpriteRenderer::OnDisable() {
  auto& r = Registry();
  // Removal keeps the others in the order they were enabled.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void SpriteRenderer::Describe(ComponentFields<SpriteRenderer>& f) {
  f.Field("sprite", &SpriteRenderer::_sprite)
      .Field("color", &SpriteRenderer::_color)
      .Field("flipX", &SpriteRenderer::_flipX)
      .Field("flipY", &SpriteRenderer::_flipY)
      .Field("sortingOrder", &SpriteRenderer::_sortingOrder);
}

}  // namespace engine
