#pragma once

#include "engine/scene/PersistentEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class C>
class ComponentFields;

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue (0..1 by default) shown by a fill rectangle and a
// handle, set by pressing or dragging along it. onValueChanged runs whenever the value changes.
class Slider : public Selectable {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Slider>& f);

  Slider() = default;
  Slider(const Slider& other) = default;

  float value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetRange(float min, float max);
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  SliderDirection direction() const { return _direction; }
  void SetDirection(SliderDirection direction);

  // The fill stretches from the start to the value; the handle sits at the value.
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rect);

  PersistentEvent<float>& onValueChanged() { return _onValueChanged; }

  bool AcceptsDrag() const override { return AcceptsPointer(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void Awake() override;

 private:
  void UpdateVisuals();
  void SetFromPointer(const PointerEvent& e);
  bool Vertical() const {
    return _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
  }
  bool Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  }

  float _value = 0.0f;
  float _min = 0.0f;
  float _max = 1.0f;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  PersistentEvent<float> _onValueChanged;
};

}  // namespace engine
