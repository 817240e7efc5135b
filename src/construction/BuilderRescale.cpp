/*
 * Shows a build site's progress by stretching a single model upwards in five equal steps. The
 * constructor flattens the model and remembers its full height; GetLayer turns a resource count
 * into a step, and SetLayer grows the model by the steps gained since the last call. The growth
 * itself is a short tween.
 */
#include "src/construction/BuilderRescale.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

namespace {
constexpr float GROW_SECONDS = 0.1f;
constexpr float POP_SECONDS = 0.3f;
constexpr float POP_OVERSHOOT = 0.2f;

void FinishTweens(engine::Transform& t) { engine::Tweens::Complete(static_cast<engine::Object*>(&t)); }
}  // namespace

// The stack must have at least one child; Construction::CreateBuilder checks this first. The full
// height is read before flattening, so a second builder made on the same stack would read a height
// of zero.
BuilderRescale::BuilderRescale(engine::Transform& stack) : Builder(stack), _layer(stack.GetChild(0)) {
  const engine::Vector3 s = _layer->localScale();
  _baseYScale = s.y;
  _layer->SetLocalScale({s.x, s.y - _baseYScale, s.z});
}

int BuilderRescale::GetLayer(int currentResources, int requiredResources) const {
  // Multiplying before dividing keeps the fraction that integer division would lose: 7 of 20 gives
  // 35 / 20 = 1, and 20 of 20 gives 5. The required count must not be zero, which
  // Construction::SetLayer checks.
  return LAYERS * currentResources / requiredResources;
}

void BuilderRescale::SetLayer(int previous_layer, int new_layer) {
  if (!_layer) return;
  // More delivered than required never grows the model past its full height.
  previous_layer = std::min(previous_layer, LAYERS);
  // With both ends capped, going from layer 4 to 8 grows by one step, and from 5 to 8 by none.
  new_layer = std::min(new_layer, LAYERS);
  // Construction::Awake hides the model, so the first layer gained has to switch it on.
  if (previous_layer == 0 && new_layer > 0) _layer->gameObject()->SetActive(true);
  if (new_layer - previous_layer > 0) PopLayer(*_layer, new_layer - previous_layer);
}

void BuilderRescale::PopLayer(engine::Transform& layer, int count) {
  const engine::Vector3 v = layer.localScale();
  FinishTweens(layer);
  // For a full height of 2 and a count of 2, this adds 2 * 2 / 5 = 0.8.
  const float grow = static_cast<float>(count) * _baseYScale / static_cast<float>(LAYERS);
  engine::Tweens::Scale(layer, v + engine::Vector3{0.0f, grow, 0.0f}, GROW_SECONDS);
}

// Swells past the target by 0.2 on all three axes, then a second tween settles the model at the
// target, one layer taller.
void BuilderRescale::PopLayer(engine::Transform& layer) {
  const engine::Vector3 v = layer.localScale();
  const engine::Vector3 target = v + engine::Vector3{0.0f, _baseYScale / static_cast<float>(LAYERS), 0.0f};
  FinishTweens(layer);
  engine::Transform* t = &layer;
  engine::Tweens::Scale(layer, target + engine::Vector3::One() * POP_OVERSHOOT, POP_SECONDS).OnComplete([t, target] {
    engine::Tweens::Scale(*t, target, GROW_SECONDS);
  });
}

}  // namespace Vantor
