/*
 * Scrolls a content rectangle behind a viewport by rewriting the content's anchored position. Drag
 * events place the content by how far the finger has moved since the press; LateUpdate measures
 * the resulting speed and carries on the glide after release. Both go through MoveContent, which
 * pulls an overshoot back, while code can set a normalised position directly. Either way ends in
 * Notify, which drops repeats before listeners run.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Drag and glide state stays at its defaults, so a copy made in mid-drag starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      PointerHandler(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _onValueChanged(other._onValueChanged) {}

RectTransform* ScrollRect::content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = content; }
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

// The box around the four world corners allows for content scaled or rotated against the viewport.
// A missing rectangle gives an empty Rect.
Rect ScrollRect::ContentBounds() const {
  const RectTransform* c = _content.Get();
  const RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{INFINITY, INFINITY};
  Vector2 hi{-INFINITY, -INFINITY};
  for (const Vector3& w : corners) {
    const Vector3 p = v->transform()->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* v = viewport();
  if (!_content || !v) return {};
  const Rect view = v->rect();
  const Rect content = ContentBounds();
  Vector2 n;
  const float spareX = content.width - view.width;
  const float spareY = content.height - view.height;
  // With the view at x -50, width 100, and the content at x -100, width 300, the spare width is
  // 200 and n.x is 50 / 200 = 0.25. Content without spare width leaves nothing to divide by, so it
  // reports just 0 or 1.
  n.x = spareX > 1e-4f ? (view.x - content.x) / spareX : (view.x > content.x ? 1.0f : 0.0f);
  n.y = spareY > 1e-4f ? (view.y - content.y) / spareY : (view.y > content.y ? 1.0f : 0.0f);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* c = _content.Get();
  const RectTransform* v = viewport();
  if (!c || !v) return;
  const Rect view = v->rect();
  const Rect content = ContentBounds();
  // Move the content so that its left (bottom) edge sits position x (y) of the spare width behind the view's.
  const Vector2 target{view.x - position.x * (content.width - view.width),
                       view.y - position.y * (content.height - view.height)};
  Vector2 offset{target.x - content.x, target.y - content.y};
  if (content.width <= view.width) offset.x = 0.0f;
  if (content.height <= view.height) offset.y = 0.0f;
  if (offset != Vector2::Zero()) c->SetAnchoredPosition(c->anchoredPosition() + offset);
  _velocity = {};
  Notify();
}

// Callers must have checked that the content exists. The move is made first and measured
// afterwards; on an overshoot SetNormalizedPosition puts the content back at the end, clears the
// velocity and notifies, so listeners are not told of the overshoot.
bool ScrollRect::MoveContent(Vector2 anchored) {
  RectTransform* c = _content.Get();
  c->SetAnchoredPosition(anchored);
  const Vector2 n = normalizedPosition();
  const Vector2 clamped{Mathf::Clamp01(n.x), Mathf::Clamp01(n.y)};
  if (clamped == n) {
    Notify();
    return true;
  }
  SetNormalizedPosition(clamped);
  return false;
}

void ScrollRect::Notify() {
  const Vector2 n = normalizedPosition();
  if (n == _lastNotified) return;
  // Stored before the call, so a listener that sets the same position again does not start another
  // round.
  _lastNotified = n;
  _onValueChanged.Invoke(n);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  RectTransform* v = viewport();
  if (!_content || !v) return;
  // From where the finger came down, so the content stays under it through the drag threshold.
  if (!RectTransformUtility::ScreenPointToLocalPoint(*v, e.pressPosition, e.camera, _dragStartLocal)) return;
  _contentStart = _content->anchoredPosition();
  _lastDragPosition = _contentStart;
  _velocity = {};
  _dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = _content.Get();
  RectTransform* v = viewport();
  if (!_dragging || !c || !v) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPoint(*v, e.position, e.camera, local)) return;
  // Measured from the press, not from the previous event, so errors do not add up, and a finger
  // that went past an end must come back before the content follows it.
  Vector2 moved = local - _dragStartLocal;
  if (!_horizontal) moved.x = 0.0f;
  if (!_vertical) moved.y = 0.0f;
  MoveContent(_contentStart + moved);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  _dragging = false;
  if (_velocity.Magnitude() < MIN_GLIDE_SPEED) _velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = _content.Get();
  const float dt = Time::UnscaledDeltaTime();
  if (!c || dt <= 0.0f) return;
  if (_dragging) {
    // The glide's speed follows the finger's last frames, still ones included.
    const Vector2 now = c->anchoredPosition();
    // At 60 frames a second the weight is about 0.17, so one jerky frame counts for little, and
    // holding still before release fades the speed out.
    _velocity = Vector2::Lerp(_velocity, (now - _lastDragPosition) / dt, Mathf::Clamp01(dt * 10.0f));
    _lastDragPosition = now;
    return;
  }
  if (_velocity == Vector2::Zero()) return;
  const Vector2 v = _velocity;
  if (!MoveContent(c->anchoredPosition() + v * dt)) {
    _velocity = {};  // stopped by an end of the content
    return;
  }
  // The power keeps the slowdown independent of the frame rate: 1000 units per second fall to 135
  // after one second.
  _velocity = v * std::pow(DECELERATION_RATE, dt);
  // The decay only approaches zero, so a glide too slow to see is ended here.
  if (std::fabs(_velocity.x) < 1.0f && std::fabs(_velocity.y) < 1.0f) _velocity = {};
}

void ScrollRect::Describe(ComponentFields<ScrollRect>& f) {
  f.Field("content", &ScrollRect::_content)
      .Field("viewport", &ScrollRect::_viewport)
      .Field("horizontal", &ScrollRect::_horizontal)
      .Field("vertical", &ScrollRect::_vertical)
      .Field("onValueChanged", &ScrollRect::_onValueChanged)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

}  // namespace engine
