/*
 * Averages the source positions by weight in each late update and turns the object towards that
 * point by slerp, leaving it alone when no source counts.
 */
#include "engine/scene/LookAtConstraint.h"

#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"

namespace engine {

void LookAtConstraint::LateUpdate() {
  if (!constraintActive) return;
  Vector3 sum;
  float total = 0.0f;
  for (const Source& s : _sources) {
    if (!s.sourceTransform || s.weight <= 0.0f) continue;
    sum = sum + s.sourceTransform->position() * s.weight;
    total += s.weight;
  }
  // Sources at 0 and 10 with weights 1 and 3 give 30 / 4 = 7.5.
  if (total <= 0.0f) return;
  Transform& self = *transform();
  const Quaternion aim = Quaternion::LookRotation(sum / total - self.position());
  self.SetRotation(Quaternion::Slerp(self.rotation(), aim, weight));
}

}  // namespace engine
