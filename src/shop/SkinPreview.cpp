/*
 * Links a camera to an interface image at wake-up through one square render texture: the camera
 * draws into it and a sprite made from it goes on the image.
 */
#include "src/shop/SkinPreview.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Vantor {

void SkinPreview::Describe(engine::ComponentFields<SkinPreview>& f) {
  f.Field("_camera", &SkinPreview::_camera)
      .Field("_image", &SkinPreview::_image)
      .Field("_resolution", &SkinPreview::_resolution);
}

void SkinPreview::Awake() {
  VtBehaviour::Awake();
  // With either reference unset no texture is made, and the other side keeps what the scene gave
  // it.
  if (!_camera || !_image) return;
  auto picture = std::make_shared<engine::RenderTexture>(_resolution, _resolution);
  _camera->SetTargetTexture(picture);
  _image->SetSprite(engine::Sprite::Create(picture));
}

}  // namespace Vantor
