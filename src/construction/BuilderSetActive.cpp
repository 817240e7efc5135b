/*
 * Shows building progress by switching on the stack's children one after another, each popping up
 * from nothing.
 */
#include "src/construction/BuilderSetActive.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

namespace {
constexpr float POP_SECONDS = 0.3f;
constexpr float SETTLE_SECONDS = 0.1f;
constexpr float POP_OVERSHOOT = 0.2f;
}  // namespace

int BuilderSetActive::GetLayer(int currentResources, int requiredResources) const {
  // Rounds down: with 4 children, 7 of 10 gives 28 / 10 = 2.
  return _stack->childCount() * currentResources / requiredResources;
}

void BuilderSetActive::SetLayer(int previous_layer, int new_layer) {
  const int children = _stack->childCount();
  // The second bound matters when more than required is delivered, as the layer then exceeds the
  // child count.
  for (int i = previous_layer; i < new_layer && i < children; ++i) PopLayer(*_stack->GetChild(i));
}

void BuilderSetActive::PopLayer(engine::Transform& layer) {
  layer.gameObject()->SetActive(true);
  const engine::Vector3 authored = layer.localScale();
  layer.SetLocalScale(engine::Vector3::Zero());
  engine::Transform* t = &layer;
  engine::Tweens::Scale(layer, authored + engine::Vector3::One() * POP_OVERSHOOT, POP_SECONDS)
      .OnComplete([t, authored] { engine::Tweens::Scale(*t, authored, SETTLE_SECONDS); });
}

}  // namespace Vantor
