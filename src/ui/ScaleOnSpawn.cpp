/*
 * Overwrites the local scale on all three axes with one value, and does so only when Scale is
 * called.
 */
#include "src/ui/ScaleOnSpawn.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Vantor {

void ScaleOnSpawn::Describe(engine::ComponentFields<ScaleOnSpawn>& f) {
  f.Field("scale", &ScaleOnSpawn::scale).Method("Scale", &ScaleOnSpawn::Scale);
}

void ScaleOnSpawn::Scale() { transform()->SetLocalScale({scale, scale, scale}); }

}  // namespace Vantor
