/*
 * Rewrites the world rotation from _direction in each Update, so a turn made by a parent lasts no
 * longer than the next one.
 */
#include "src/ui/LookAtDirection.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"

namespace Vantor {

void LookAtDirection::Describe(engine::ComponentFields<LookAtDirection>& f) {
  f.Field("_direction", &LookAtDirection::_direction);
}

void LookAtDirection::Update() { transform()->SetRotation(engine::Quaternion::LookRotation(_direction)); }

}  // namespace Vantor
