/*
 * Computes an element's rectangle from its anchors, pivot and size delta and keeps the Transform's
 * local position in step. A setter that keeps the position first reads the current one, then
 * changes its value and calls WritePosition, which records what it wrote. A local position that
 * later differs from that record was moved through the Transform, and anchoredPosition() then
 * derives its answer from it. Sizes are not cached: rect() asks up the chain of parents on each
 * call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRoles.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform(const RectTransform& other) = default;

void RectTransform::Awake() {
  // A root (a canvas) is placed by its Transform alone.
  if (!_hasWritten && parentRect()) WritePosition();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  ParentCache& c = _parentCache;
  // A missing rectangle under an existing parent is looked up again, so one added to the parent
  // later is found.
  if (c.valid && c.parent == p && (c.rect || !p)) return c.rect.Get();
  c.parent = p;
  c.valid = true;
  c.rect = nullptr;
  if (!p) return nullptr;
  for (Component* component : p->gameObject()->Components()) {
    // The cast relies on the RECT role being given to RectTransform only.
    if (!component->IsDestroyed() && (UiRoles::Of(*component) & UiRoles::RECT)) {
      c.rect = static_cast<RectTransform*>(component);
      break;
    }
  }
  return c.rect.Get();
}

Rect RectTransform::rect() const {
  Vector2 size = _sizeDelta;
  if (const RectTransform* parent = parentRect()) {
    const Rect pr = parent->rect();
    // A parent 400 wide, anchors 0 to 1 and size delta -20 give 380; with pivot 0.5, x is then
    // -190.
    size += Mul(pr.size(), _anchorMax - _anchorMin);
  }
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const Rect pr = parent->rect();
  // The pivot picks the point between the anchors: for 0.25 to 0.75, pivot 0 gives 0.25 of the
  // parent and pivot 0.5 gives 0.5.
  const Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
  return pr.PointAt(anchor);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 lp = transform()->localPosition();
  if (!parentRect()) return {lp.x, lp.y};
  if (_hasWritten && (lp.x != _written.x || lp.y != _written.y)) return Vector2{lp.x, lp.y} - AnchorReference();
  return _anchoredPosition;
}

void RectTransform::WritePosition() {
  Vector3 lp = transform()->localPosition();
  const Vector2 p = AnchorReference() + _anchoredPosition;
  // Recorded even when the Transform already matches, because anchoredPosition() compares against
  // it.
  _written = p;
  _hasWritten = true;
  if (lp.x == p.x && lp.y == p.y) return;
  lp.x = p.x;
  lp.y = p.y;
  transform()->SetLocalPosition(lp);
}

// Takes in a move made through the Transform, then places the element against the parent's present
// rectangle, for example after the parent was resized.
void RectTransform::Sync() {
  _anchoredPosition = anchoredPosition();
  WritePosition();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Read before the anchor changes, because a moved Transform must be converted with the old
  // anchors.
  _anchoredPosition = anchoredPosition();
  _anchorMin = v;
  WritePosition();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  _anchoredPosition = anchoredPosition();
  _anchorMax = v;
  WritePosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchoredPosition = anchoredPosition();
  _anchorMin = min;
  _anchorMax = max;
  WritePosition();
}

void RectTransform::SetPivot(Vector2 v) {
  _anchoredPosition = anchoredPosition();
  _pivot = v;
  WritePosition();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  _anchoredPosition = v;
  WritePosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  _anchoredPosition = anchoredPosition();
  _sizeDelta = v;
  WritePosition();
}

void RectTransform::SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size) {
  // Every input is replaced, so the current position need not be read first.
  _anchorMin = anchor;
  _anchorMax = anchor;
  _sizeDelta = size;
  _anchoredPosition = position;
  WritePosition();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  _anchorMin = {0.0f, 0.0f};
  _anchorMax = {1.0f, 1.0f};
  _anchoredPosition = anchoredPosition();
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 change = v - offsetMin();
  // Moves the lower-left corner and leaves the upper-right one: with width 100, pivot 0.5 and a
  // change of 10, the position moves 5 and the width drops to 90.
  _anchoredPosition = anchoredPosition() + Mul(change, Vector2::One() - _pivot);
  _sizeDelta -= change;
  WritePosition();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 change = v - offsetMax();
  // The mirror case: the lower-left corner stays, so the position moves by the pivot's share of
  // the change.
  _anchoredPosition = anchoredPosition() + Mul(change, _pivot);
  _sizeDelta += change;
  WritePosition();
}

void RectTransform::SetLeft(float left) { SetOffsetMin({left, offsetMin().y}); }
void RectTransform::SetRight(float right) { SetOffsetMax({-right, offsetMax().y}); }
void RectTransform::SetTop(float top) { SetOffsetMax({offsetMax().x, -top}); }
void RectTransform::SetBottom(float bottom) { SetOffsetMin({offsetMin().x, bottom}); }

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Rect r = rect();
  const Transform* t = transform();
  // In local space the order is lower left, lower right, upper right, upper left.
  corners[0] = t->TransformPoint({r.x, r.y, 0.0f});
  corners[1] = t->TransformPoint({r.x + r.width, r.y, 0.0f});
  corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
  corners[3] = t->TransformPoint({r.x, r.y + r.height, 0.0f});
}

void RectTransform::Describe(ComponentFields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::_anchorMin)
      .Field("anchorMax", &RectTransform::_anchorMax)
      .Field("pivot", &RectTransform::_pivot)
      .Field("anchoredPosition", &RectTransform::_anchoredPosition)
      .Field("sizeDelta", &RectTransform::_sizeDelta);
}

}  // namespace engine
