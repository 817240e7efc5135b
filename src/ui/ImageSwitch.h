#pragma once

#include <memory>
#include <vector>
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Image;
class Sprite;
}  // namespace engine

namespace Vantor {

// Shows one of a list of sprites on an image, by index (driven by scene wiring).
class ImageSwitch : public VtBehaviour {
 public:
  static void Describe(engine::ComponentFields<ImageSwitch>& f);
  // An index past the list changes nothing.
  void SwitchImage(int id);

 public:  // scene data
  engine::Ref<engine::Image> _img;
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
};

}  // namespace Vantor
