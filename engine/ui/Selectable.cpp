/*
 * Keeps a widget's pressed and interactable state and shows it on a target graphic. State changes
 * and the enable hooks end in UpdateTint, which works out the tint afresh from the current fields.
 * The Scale transition is not applied here; it is read through VisualScale.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The pressed state is not copied, so a copy made under the finger starts released.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _targetGraphic(other._targetGraphic) {}

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // Without this, a widget disabled under the finger could come back still drawn as pressed.
  _pressed = false;
  UpdateTint();
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  if (!interactable) _pressed = false;
  UpdateTint();
}

void Selectable::SetTransition(Transition transition) {
  _transition = transition;
  UpdateTint();
}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic must be reset while it is still referenced, or it would keep a pressed or
  // disabled tint.
  if (Graphic* old = _targetGraphic.Get()) old->SetStateTint(NORMAL_TINT);
  _targetGraphic = graphic;
  UpdateTint();
}

float Selectable::VisualScale() const { return _pressed && _transition == Transition::Scale ? PRESSED_SCALE : 1.0f; }

bool Selectable::AcceptsPointer() const { return _interactable && IsActiveAndEnabled(); }

void Selectable::OnPointerDown(const PointerEvent&) {
  _pressed = true;
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  _pressed = false;
  UpdateTint();
}

void Selectable::UpdateTint() {
  // A graphic added after the widget is still found.
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  // Starting from normal clears an earlier tint when the transition is no longer ColorTint.
  // Disabled wins over pressed.
  Color tint = NORMAL_TINT;
  if (_transition == Transition::ColorTint) {
    if (!_interactable)
      tint = DISABLED_TINT;
    else if (_pressed)
      tint = PRESSED_TINT;
  }
  g->SetStateTint(tint);
}

void Selectable::Describe(ComponentFields<Selectable>& f) {
  f.Field("interactable", &Selectable::_interactable)
      .Field("transition", &Selectable::_transition)
      .Field("targetGraphic", &Selectable::_targetGraphic)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
