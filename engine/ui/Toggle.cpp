/*
 * Keeps an on/off flag and the enabled state of a linked graphic in step. A click goes through
 * SetIsOn to SetIsOnWithoutNotify, and the event is raised last, so listeners already see the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

Graphic* Toggle::graphic() const { return _graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again raises no event.
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  _onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (AcceptsPointer()) SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::Describe(ComponentFields<Toggle>& f) {
  f.Include<Selectable>()
      .Field("isOn", &Toggle::_isOn)
      .Field("graphic", &Toggle::_graphic)
      .Field("onValueChanged", &Toggle::_onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
