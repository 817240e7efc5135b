/*
 * Starts an endless scale tween on enable and undoes it on disable; the two share _initScale,
 * which is measured afresh at each enable.
 */
#include "src/ui/BounceScale.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void BounceScale::Describe(engine::ComponentFields<BounceScale>& f) {
  f.Field("_delta", &BounceScale::_delta)
      .Field("_duration", &BounceScale::_duration)
      .Field("_isYoyo", &BounceScale::_isYoyo);
}

void BounceScale::OnEnable() {
  engine::Transform& t = *transform();
  _initScale = t.localScale();
  const engine::Vector3 delta{_delta, _delta, _delta};
  // With a scale of 1 and a delta of 0.1 the tween runs from 0.9 to 1.1.
  t.SetLocalScale(_initScale - delta);
  engine::Tweens::Scale(t, _initScale + delta, _duration)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, _isYoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

void BounceScale::OnDisable() {
  // The tween has to go first: left running, it would write over the restored scale, and the next
  // enable would measure a wrong base.
  engine::Tweens::Kill(static_cast<engine::Object*>(transform()));
  transform()->SetLocalScale(_initScale);
}

}  // namespace Vantor
