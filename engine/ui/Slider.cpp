/*
 * Turns pointer positions into a clamped value and shows that value by moving anchors. A press or
 * drag becomes a 0..1 share of the area, then a value in the range, and SetValue stores it,
 * redraws and notifies. The fill and the handle are placed by their anchors alone, so they follow
 * their parent's size without further work here.
 */
#include "engine/ui/Slider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Mathf::Clamp(value, _min, _max);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  const float old = _value;
  SetValueWithoutNotify(value);
  // Compared after clamping: in a 0..1 range at value 1, setting 5 gives 1 again and raises no
  // event.
  if (_value != old) _onValueChanged.Invoke(_value);
}

void Slider::SetRange(float min, float max) {
  _min = min;
  // A maximum below the minimum collapses the range to one point. The value is then clamped anew:
  // at value 1, SetRange(2, 1) gives 2..2, moves the value to 2 and notifies.
  _max = max > min ? max : min;
  SetValue(_value);
}

// An empty range reads as 0, which avoids dividing by zero.
float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(value))); }

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return _fillRect.Get(); }
void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return _handleRect.Get(); }
void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

// At 0.3 left to right, the fill's anchors span 0 to 0.3 and the handle's both sit at 0.3. Right
// to left, the fill spans 0.7 to 1 and the handle sits at 0.7. The other axis stays stretched over
// the parent.
void Slider::UpdateVisuals() {
  const float v = normalizedValue();
  const int axis = Vertical() ? 1 : 0;
  if (RectTransform* fill = _fillRect.Get()) {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    float& lo = axis == 0 ? min.x : min.y;
    float& hi = axis == 0 ? max.x : max.y;
    if (Reversed())
      lo = 1.0f - v;
    else
      hi = v;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    const float at = Reversed() ? 1.0f - v : v;
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEvent& e) {
  // Measured along the area the handle (or the fill) moves in, else the slider itself.
  RectTransform* area = _handleRect ? _handleRect->parentRect() : (_fillRect ? _fillRect->parentRect() : nullptr);
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  // A pointer that misses the area's plane leaves the value as it was.
  if (!RectTransformUtility::ScreenPointToLocalPoint(*area, e.position, e.camera, local)) return;
  const Rect r = area->rect();
  // For an area at x -100, width 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed. Positions beyond the ends are clamped.
  float t = Vertical() ? (r.height > 0.0f ? (local.y - r.y) / r.height : 0.0f)
                       : (r.width > 0.0f ? (local.x - r.x) / r.width : 0.0f);
  t = Mathf::Clamp01(t);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::Describe(ComponentFields<Slider>& f) {
  f.Include<Selectable>()
      .Field("value", &Slider::_value)
      .Field("minValue", &Slider::_min)
      .Field("maxValue", &Slider::_max)
      .Field("direction", &Slider::_direction)
      .Field("fillRect", &Slider::_fillRect)
      .Field("handleRect", &Slider::_handleRect)
      .Field("onValueChanged", &Slider::_onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
