/*
 * Reads the world Euler angles in LateUpdate and writes them back with 0 on the flagged axes: with
 * only x set, (30, 45, 10) becomes (0, 45, 10).
 */
#include "src/ui/RotationFreeze.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Vantor {

void RotationFreeze::Describe(engine::ComponentFields<RotationFreeze>& f) {
  f.Field("x", &RotationFreeze::x).Field("y", &RotationFreeze::y).Field("z", &RotationFreeze::z);
}

void RotationFreeze::LateUpdate() {
  const engine::Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({x ? 0.0f : e.x, y ? 0.0f : e.y, z ? 0.0f : e.z});
}

}  // namespace Vantor
