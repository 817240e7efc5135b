/*
 * Fits the Canvas on the same object to the screen: Apply passes the stored reference and weight
 * to ScaleFactor, and does nothing without a Canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float weight) { _match = Mathf::Clamp01(weight); }

float CanvasScaler::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
  // Avoids a division by zero; the canvas then stays unscaled.
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const float w = Mathf::Clamp01(match);
  // A 624x2688 screen against 1248x2688 gives 0.5 at weight 0 and about 0.71 at 0.5.
  return std::pow(screen.x / reference.x, 1.0f - w) * std::pow(screen.y / reference.y, w);
}

void CanvasScaler::Apply(int screenWidth, int screenHeight) {
  if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->SetScaleFactor(
        ScaleFactor({static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, _reference, _match));
  }
}

void CanvasScaler::Describe(ComponentFields<CanvasScaler>& f) {
  f.Field("referenceResolution", &CanvasScaler::_reference)
      .Field("matchWidthOrHeight", &CanvasScaler::_match)
      .Method("SetMatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);
}

}  // namespace engine
