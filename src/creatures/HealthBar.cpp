/*
 * Drives a slider from the events of one Health. Awake subscribes for this component's lifetime,
 * so _health must be set by then. Damage and other health changes move the slider, while a death
 * shrinks the bar and then switches its object off.
 */
#include "src/creatures/HealthBar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "src/creatures/Health.h"

namespace Vantor {

void HealthBar::Describe(engine::ComponentFields<HealthBar>& f) {
  f.Field("_health", &HealthBar::_health)
      .Field("_slider", &HealthBar::_slider)
      .Field("_activeOnStart", &HealthBar::_activeOnStart);
}

void HealthBar::Awake() {
  VtBehaviour::Awake();
  _health->OnDamage.Subscribe(GetLifetime(), [this] { UpdateHealth(); });
  _health->OnUpdateHealth.Subscribe(GetLifetime(), [this] { UpdateHealth(); });
  _health->OnDie.Subscribe(GetLifetime(), [this] { Hide(); });
}

void HealthBar::Start() {
  // Awake has subscribed by now, so a bar hidden here can still pop in at the first change.
  if (!_activeOnStart) Enable(false);
}

void HealthBar::Enable(bool enable) { gameObject()->SetActive(enable); }

void HealthBar::UpdateHealth() {
  engine::Slider* slider = _slider.Get();
  // With 7 of 10 points left, the slider glides from the value it shows now to 0.7.
  engine::Tweens::To([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, _health->Ratio(),
                     TWEEN_TIME)
      .SetTarget(static_cast<engine::Object*>(slider));
  if (!gameObject()->activeSelf()) {
    gameObject()->SetActive(true);
    // Zero first, so the bar grows in even when Start hid it at its scene scale.
    transform()->SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(*transform(), 1.0f, TWEEN_TIME);
  }
}

void HealthBar::Hide() {
  engine::Tweens::Scale(*transform(), 0.0f, TWEEN_TIME).OnComplete([this] { gameObject()->SetActive(false); });
}

}  // namespace Vantor
