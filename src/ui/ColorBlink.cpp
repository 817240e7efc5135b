/*
 * Builds an endless colour sequence from the gradient's keys on enable and kills it on disable,
 * finding it by the image it was targeted at.
 */
#include "src/ui/ColorBlink.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Vantor {

void ColorBlink::Describe(engine::ComponentFields<ColorBlink>& f) {
  f.Field("_img", &ColorBlink::_img)
      .Field("_g", &ColorBlink::_g)
      .Field("_duration", &ColorBlink::_duration)
      .Field("_isYoyo", &ColorBlink::_isYoyo);
}

void ColorBlink::OnEnable() {
  if (!_img || _g.empty()) return;
  engine::Image& img = *_img;
  img.SetColor(_g.front().color);
  engine::Sequence blink = engine::Sequence::Create();
  // A tween lasts as long as the gap between its two keys: keys at 0, 0.25 and 1 with a duration
  // of 2 give 0.5 s and 1.5 s.
  for (size_t i = 1; i < _g.size(); ++i) {
    blink.Append(engine::Tweens::Color(img, _g[i].color, (_g[i].time - _g[i - 1].time) * _duration));
  }
  // No handle to the sequence is kept, so this target is what lets OnDisable find it.
  blink.SetTarget(static_cast<engine::Object*>(&img));
  blink.SetEase(engine::Ease::Flash).SetLoops(-1, _isYoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

void ColorBlink::OnDisable() {
  if (_img) engine::Tweens::Kill(static_cast<engine::Object*>(_img.Get()));
}

}  // namespace Vantor
