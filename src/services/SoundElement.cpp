/*
 * Makes the element's audio source available to the component registry under its name.
 */
#include "src/services/SoundElement.h"

#include "engine/assets/ComponentRegistry.h"

namespace Vantor::Quillon {

void SoundElement::Describe(engine::ComponentFields<SoundElement>& f) {
  f.Field("audioSource", &SoundElement::audioSource);
}

}  // namespace Vantor::Quillon
