/*
 * Names the parts an animator looks up and blends two poses of them.
 */
#include "engine/anim/ModelPose.h"

namespace engine {

std::string_view ModelPartName(ModelPart part) {
  // In the order of ModelPart, whose values index it; Count is not a valid argument.
  static constexpr std::string_view NAMES[MODEL_PART_COUNT] = {"Body",  "Head",  "Tail",  "LegFL", "LegFR",
                                                               "LegBL", "LegBR", "WingL", "WingR"};
  return NAMES[static_cast<size_t>(part)];
}

// At t = 0.25, offsets of 0 and 8 give 2.
void ModelPose::Lerp(const ModelPose& a, const ModelPose& b, float t, ModelPose& out) {
  for (size_t i = 0; i < a.parts.size(); ++i) {
    out.parts[i].position = Vector3::LerpUnclamped(a.parts[i].position, b.parts[i].position, t);
    out.parts[i].euler = Vector3::LerpUnclamped(a.parts[i].euler, b.parts[i].euler, t);
  }
}

}  // namespace engine
