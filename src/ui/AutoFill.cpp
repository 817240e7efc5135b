/*
 * Empties the image at Start and leaves the rest to one endless linear tween.
 */
#include "src/ui/AutoFill.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Vantor {

void AutoFill::Describe(engine::ComponentFields<AutoFill>& f) {
  f.Field("_image", &AutoFill::_image).Field("_duration", &AutoFill::_duration);
}

void AutoFill::Start() {
  if (!_image) return;
  // The tween names only its end value, so the fill is set to 0 first.
  _image->SetFillAmount(0.0f);
  engine::Tweens::FillAmount(*_image, 1.0f, _duration).SetEase(engine::Ease::Linear).SetLoops(-1);
}

}  // namespace Vantor
