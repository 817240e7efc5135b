#pragma once

#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Camera;
class Image;
}  // namespace engine

namespace Vantor {

// Shows what a camera sees on an interface image: the shop's preview beaver, drawn
// into a picture of its own so that it sits inside the upgrade card.
class SkinPreview : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<SkinPreview>& f);

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Image> _image;
  int _resolution = 512;

 protected:
  void Awake() override;
};

}  // namespace Vantor
