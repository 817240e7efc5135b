#pragma once

#include <array>
#include <string_view>

#include "engine/core/Vector3.h"

namespace engine {

// The parts of a model the animator moves, found by name among the model's descendants:
// "Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR" (front/back, left/right),
// "WingL", "WingR". A model lacking some of them simply does not move those.
enum class ModelPart { Body, Head, Tail, LegFL, LegFR, LegBL, LegBR, WingL, WingR, Count };

inline constexpr int MODEL_PART_COUNT = static_cast<int>(ModelPart::Count);

std::string_view ModelPartName(ModelPart part);

// How far a part is from its rest pose: a local offset (in model units) and a local rotation
// in Euler degrees applied after the rest rotation.
struct PartOffset {
  Vector3 position;
  Vector3 euler;
};

struct ModelPose {
  std::array<PartOffset, MODEL_PART_COUNT> parts{};

  PartOffset& operator[](ModelPart p) { return parts[static_cast<size_t>(p)]; }
  const PartOffset& operator[](ModelPart p) const { return parts[static_cast<size_t>(p)]; }
  void Clear() { parts.fill({}); }
  // Blends two poses part by part (t = 0 gives a).
  static void Lerp(const ModelPose& a, const ModelPose& b, float t, ModelPose& out);
};

}  // namespace engine
