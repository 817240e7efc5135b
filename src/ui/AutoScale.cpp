/*
 * Starts one endless yoyo tween from the scale the object has at Start; each direction takes the
 * full duration, so the default 1 s gives a 2 s cycle.
 */
#include "src/ui/AutoScale.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void AutoScale::Describe(engine::ComponentFields<AutoScale>& f) {
  f.Field("_endScale", &AutoScale::_endScale).Field("_duration", &AutoScale::_duration);
}

void AutoScale::Start() {
  engine::Tweens::Scale(*transform(), _endScale, _duration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Vantor
