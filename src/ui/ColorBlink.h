#pragma once

#include <vector>
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Image;
}  // namespace engine

namespace Vantor {

// Runs an image through the key colours of a gradient, for ever, while enabled.
class ColorBlink : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<ColorBlink>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:  // scene data
  engine::Ref<engine::Image> _img;
  std::vector<engine::GradientKey> _g;
  float _duration = 1.0f;
  bool _isYoyo = true;
};

}  // namespace Vantor
