/*
 * Copies a transform's local position, Euler angles and scale into plain values and writes them
 * back, relative to whatever parent it then has.
 */
#include "src/ui/TransformData.h"

#include "engine/scene/Transform.h"

namespace Vantor {

TransformData::TransformData(const engine::Transform& t)
    : LocalPosition(t.localPosition()), LocalEulerRotation(t.localEulerAngles()), LocalScale(t.localScale()) {}

void TransformData::ApplyTo(engine::Transform& t) const {
  t.SetLocalPosition(LocalPosition);
  t.SetLocalEulerAngles(LocalEulerRotation);
  t.SetLocalScale(LocalScale);
}

}  // namespace Vantor
