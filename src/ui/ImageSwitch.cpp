/*
 * Swaps the image's sprite for the list entry at a given index.
 */
#include "src/ui/ImageSwitch.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Vantor {

void ImageSwitch::Describe(engine::ComponentFields<ImageSwitch>& f) {
  f.Field("_img", &ImageSwitch::_img)
      .Field("_sprites", &ImageSwitch::_sprites)
      .Method("SwitchImage", &ImageSwitch::SwitchImage);
}

void ImageSwitch::SwitchImage(int id) {
  // With three sprites, ids 0 to 2 pass; a negative id or an unset image also leaves things as
  // they were.
  if (id < 0 || static_cast<size_t>(id) >= _sprites.size() || !_img) return;
  _img->SetSprite(_sprites[static_cast<size_t>(id)]);
}

}  // namespace Vantor
