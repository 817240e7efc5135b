/*
 * Steers a screen arrow from the player's character toward a world target, measured over the
 * ground. ShowTarget stores the target and starts an endless pulse on the widget. Update then
 * hides or shows the widget by distance, turns it, and moves and sizes its arrow child. Pulse and
 * distance size sit on parent and child, so they multiply instead of overwriting each other. Awake
 * has to run before Update, because it records the arrow's resting offset.
 */
#include "src/ui/TargetIndicator.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace Vantor {

void TargetIndicator::Describe(engine::ComponentFields<TargetIndicator>& f) {
  f.Field("_indicator", &TargetIndicator::_indicator).Field("_icon", &TargetIndicator::_icon);
}

void TargetIndicator::Awake() {
  VtBehaviour::Awake();
  if (!_indicator) return;
  engine::Transform* widget = _indicator->transform();
  if (widget->childCount() > 0) {
    _arrow = widget->GetChild(0);
    _arrowOffset = _arrow->localPosition();
  }
  _indicator->SetActive(false);
}

void TargetIndicator::ShowTarget(engine::Transform* target) {
  _target = target;
  if (!_indicator) return;
  if (!target) {
    _indicator->SetActive(false);
    return;
  }
  _indicator->SetActive(true);
  engine::Transform& widget = *_indicator->transform();
  // An earlier pulse loops without end, so it is stopped first. Resetting the scale to one keeps
  // the new swing between 1 and 1.2 instead of starting from a half-grown size.
  engine::Tweens::Kill(static_cast<engine::Object*>(&widget));
  widget.SetLocalScale(engine::Vector3::One());
  engine::Tweens::Scale(widget, PULSE_SCALE, PULSE_SECONDS)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TargetIndicator::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (_icon) _icon->SetSprite(std::move(sprite));
}

void TargetIndicator::Update() {
  if (!_target || !_indicator) return;
  Player* p = player();
  Character* beaver = p ? p->Character() : nullptr;
  if (!beaver) return;
  const engine::Vector3 t = _target->position();
  engine::Vector3 from = beaver->transform()->position();
  from.y = t.y;  // only the ground distance counts
  const engine::Vector3 toTarget = t - from;
  const float d = toTarget.Magnitude();
  if (d <= MIN_DIST_TO_TARGET) {
    _indicator->SetActive(false);
    return;
  }
  _indicator->SetActive(true);
  const engine::Vector3 n = d > 0.00001f ? toTarget / d : engine::Vector3::Zero();
  // World +z is screen up, so the compass heading becomes the arrow's turn on the screen.
  const float yaw = engine::Quaternion::LookRotation(n).EulerAngles().y;
  _indicator->transform()->SetEulerAngles({0.0f, 0.0f, -yaw});
  if (!_arrow) return;
  // A sideways target pulls the arrow in: n.x of 0 keeps the full offset, n.x of 1 or -1 leaves
  // 0.4 of it.
  _arrow->SetLocalPosition(_arrowOffset * (1.0f - 0.6f * std::fabs(n.x)));
  const float c = engine::Mathf::Clamp(d, MIN_DIST_TO_TARGET, MAX_DIST_TO_TARGET);
  // k falls from 0.5 at the minimum distance to 0 at the maximum. With limits 5 and 30, a distance
  // of 17.5 gives 0.25 and an arrow scale of 0.75.
  const float k = (1.0f - (c - MIN_DIST_TO_TARGET) / (MAX_DIST_TO_TARGET - MIN_DIST_TO_TARGET)) * 0.5f;
  _arrow->SetLocalScale(engine::Vector3::One() * (0.5f + k));
}

}  // namespace Vantor
