#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Image;
}  // namespace engine

namespace Vantor {

// Runs an image's fill from empty to full over a duration, again and again: a clock face that
// goes round for as long as it is shown.
class AutoFill : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<AutoFill>& f);

 protected:
  void Start() override;

 public:  // scene data
  engine::Ref<engine::Image> _image;
  float _duration = 3.0f;
};

}  // namespace Vantor
