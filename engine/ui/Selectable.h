#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

template <class C>
class ComponentFields;

class Graphic;

// How a widget shows that it is pressed or disabled: tinting its target graphic, or shrinking
// a little under the finger.
enum class Transition { None, ColorTint, Scale };

// Base of the widgets a finger can use. A widget that is not interactable (or not active and
// enabled) takes no touches: they pass on to the gestures.
class Selectable : public Component, public PointerHandler {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Selectable>& f);

  static constexpr Color NORMAL_TINT{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};
  static constexpr float PRESSED_SCALE = 0.92f;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  Transition transition() const { return _transition; }
  void SetTransition(Transition transition);
  // The graphic tinted by the colour transition; the one on this object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  bool pressed() const { return _pressed; }
  // The scale pressing draws it at (1 when not pressed or not scaling).
  float VisualScale() const;

  bool AcceptsPointer() const override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateTint();

 private:
  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  Ref<Graphic> _targetGraphic;
  bool _pressed = false;
};

}  // namespace engine
