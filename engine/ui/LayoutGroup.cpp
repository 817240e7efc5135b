/*
 * Places the active children of an element in a row or column by writing their anchors and
 * positions. Apply walks the children twice: once to sum their length, which can set the element's
 * own size, and once to place them. Both walks must skip the same children, or the fitted size
 * would not match the row.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Apply() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  const bool horizontal = _axis == LayoutAxis::Horizontal;
  // First the length along the axis, so a fitted element has its size before children hang on it.
  float length = horizontal ? _padding.left : _padding.top;
  int placed = 0;
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    RectTransform* rt = child->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    length += (placed++ > 0 ? _spacing : 0.0f) + (horizontal ? rt->sizeDelta().x : rt->sizeDelta().y);
  }
  // Padding 10 at both ends, children of 100 and 50 and spacing 8 give 178.
  length += horizontal ? _padding.right : _padding.bottom;
  if (_fitContent) {
    Vector2 size = self->sizeDelta();
    const RectTransform* parent = self->parentRect();
    // rect() adds the parent's size times this stretch, so it is taken off here: length 178 under
    // a parent 400 wide, with anchors 0 to 1, needs a size delta of -222.
    const Vector2 stretch = self->anchorMax() - self->anchorMin();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    if (horizontal)
      size.x = length - parentSize.x * stretch.x;
    else
      size.y = length - parentSize.y * stretch.y;
    if (size != self->sizeDelta()) self->SetSizeDelta(size);
  }

  // Uneven padding moves the centre line: y points up, so bottom 30 and top 10 shift a row up by
  // 10.
  const float crossOffset =
      horizontal ? (_padding.bottom - _padding.top) * 0.5f : (_padding.left - _padding.right) * 0.5f;
  float at = horizontal ? _padding.left : _padding.top;
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    RectTransform* rt = child->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    // Children are sized by their size delta, hung from the start edge, centred across.
    const Vector2 size = rt->sizeDelta();
    const Vector2 pivot = rt->pivot();
    if (horizontal) {
      const Vector2 anchor{0.0f, 0.5f};
      if (rt->anchorMin() != anchor || rt->anchorMax() != anchor) rt->SetAnchors(anchor, anchor);
      const Vector2 p{at + size.x * pivot.x, crossOffset + size.y * (pivot.y - 0.5f)};
      // anchoredPosition() also reports moves made directly on the Transform, so such a child is
      // put back in line.
      if (rt->anchoredPosition() != p) rt->SetAnchoredPosition(p);
      at += size.x + _spacing;
    } else {
      const Vector2 anchor{0.5f, 1.0f};
      if (rt->anchorMin() != anchor || rt->anchorMax() != anchor) rt->SetAnchors(anchor, anchor);
      // y runs down from the top edge: at 10, a child 40 high with pivot 0.5 gets -30.
      const Vector2 p{crossOffset + size.x * (pivot.x - 0.5f), -(at + size.y * (1.0f - pivot.y))};
      if (rt->anchoredPosition() != p) rt->SetAnchoredPosition(p);
      at += size.y + _spacing;
    }
  }
}

void LayoutGroup::Describe(ComponentFields<LayoutGroup>& f) {
  f.Field("axis", &LayoutGroup::_axis)
      .Field("spacing", &LayoutGroup::_spacing)
      .Field("padding", &LayoutGroup::_padding)
      .Field("fitContent", &LayoutGroup::_fitContent);
}

}  // namespace engine
