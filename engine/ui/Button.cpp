/*
 * Passes a click on to the onClick listeners while AcceptsPointer holds.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (AcceptsPointer()) _onClick.Invoke();
}

}  // namespace engine
