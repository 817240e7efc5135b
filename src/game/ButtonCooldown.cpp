/*
 * Runs a button's cooldown from one timer: a click resets _time and dims the images, Update fills
 * them, and the first update after the period ends restores the alpha and the button.
 */
#include "src/game/ButtonCooldown.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Vantor {

void ButtonCooldown::Start() {
  _button = GetComponent<engine::Button>();
  if (_button) _button->SetInteractable(true);
  // A full timer means ready; from 0 the button would begin with a fill animation.
  _time = _cooldown;
}

void ButtonCooldown::OnClickCooldown() {
  if (_button) _button->SetInteractable(false);
  _coolingDown = true;
  _time = 0.0f;
  ScaleAlpha(1.0f / 1.5f);
}

void ButtonCooldown::Update() {
  if (_time < _cooldown) {
    _time += engine::Time::DeltaTime();
    for (auto& image : _imagesFill) {
      // With a cooldown of 5, 2.5 seconds give a fill of 0.5.
      if (image) image->SetFillAmount(_time * (1.0f / _cooldown));
    }
  } else if (_coolingDown) {
    // Undoes the click's factor: an alpha of 0.9 went to 0.6 and returns to 0.9. _coolingDown lets
    // this happen once per cooldown.
    ScaleAlpha(1.5f);
    _coolingDown = false;
    if (_button) _button->SetInteractable(true);
  }
}

void ButtonCooldown::ScaleAlpha(float factor) {
  for (auto& image : _imagesTransparent) {
    if (!image) continue;
    engine::Color c = image->color();
    c.a *= factor;
    image->SetColor(c);
  }
}

void ButtonCooldown::Describe(engine::ComponentFields<ButtonCooldown>& f) {
  f.Field("cooldown", &ButtonCooldown::_cooldown)
      .Field("imagesFill", &ButtonCooldown::_imagesFill)
      .Field("imagesTransparent", &ButtonCooldown::_imagesTransparent)
      .Method("OnClickCooldown", &ButtonCooldown::OnClickCooldown);
}

}  // namespace Vantor
