#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// Scales an overlay canvas so that a layout made for the reference screen fits the real one:
// by width when the match weight is 0, by height when it is 1, geometrically in between.
class CanvasScaler : public Component {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<CanvasScaler>& f);

  static constexpr Vector2 REFERENCE_RESOLUTION{1248.0f, 2688.0f};

  Vector2 referenceResolution() const { return _reference; }
  void SetReferenceResolution(Vector2 reference) { _reference = reference; }
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float weight);

  // (width / reference width)^(1 - w) x (height / reference height)^w.
  static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
  // Sets the scale factor of the canvas on this object for the current screen.
  void Apply(int screenWidth, int screenHeight);

 private:
  Vector2 _reference = REFERENCE_RESOLUTION;
  float _match = 0.0f;
};

}  // namespace engine
