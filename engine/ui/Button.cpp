/*
 * Invokes onClick for a pointer click, provided AcceptsPointer holds at that moment, and describes
 * it beside Selectable's fields.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (AcceptsPointer()) _onClick.Invoke();
}

void Button::Describe(ComponentFields<Button>& f) { f.Include<Selectable>().Field("onClick", &Button::_onClick); }

}  // namespace engine
