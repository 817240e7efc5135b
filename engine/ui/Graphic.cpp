/*
 * Gives a graphic its rectangle: Awake adds a RectTransform where there is none, and drawing and
 * hit tests reach it through a cached lookup.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  // An empty reference leads to a new lookup, so a null result is not remembered.
  if (RectTransform* rt = _rectCache.rect.Get()) return rt;
  RectTransform* rt = GetComponent<RectTransform>();
  _rectCache.rect = rt;
  return rt;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

bool Graphic::HitTest(Vector2 local) const {
  const RectTransform* rt = rectTransform();
  // Without a rectangle nothing is hit.
  return rt && rt->rect().Contains(local);
}

void Graphic::Describe(ComponentFields<Graphic>& f) {
  f.Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
