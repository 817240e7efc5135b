/*
 * Starts one endless additive turn; a full 360 degrees ends in the pose it began with, so a
 * restart shows no jump.
 */
#include "src/ui/Rotate.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

void Rotate::Start() {
  engine::Tweens::Rotate(*transform(), {0.0f, 360.0f, 0.0f}, LOOP_SECONDS, engine::RotateMode::WorldAxisAdd)
      .SetEase(engine::Ease::Flash)
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Vantor
