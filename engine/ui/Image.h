#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class C>
class ComponentFields;

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left, Right; vertical: Bottom, Top; radial: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

// A sprite, or plain colour, over the element's rectangle. A filled image shows only the part
// given by its fill amount, for progress bars and cooldown clocks.
class Image : public Graphic {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Image>& f);

  Image() = default;
  Image(const Image& other) = default;

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

  ImageType type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod fillMethod() const { return _fillMethod; }
  // Also makes the image a filled one.
  void SetFillMethod(FillMethod method);
  // 0..1, clamped.
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  void SetFillOrigin(FillOrigin origin) { _fillOrigin = static_cast<int>(origin); }
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
  // Keeps the sprite's aspect, centred in the rectangle.
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool keep) { _preserveAspect = keep; }

  void Populate(UiGeometry& geometry) const override;
  const Texture* mainTexture() const override;

 private:
  void PopulateRadial(UiGeometry& geometry, Rect r, Vector2 uvMin, Vector2 uvMax) const;

  std::shared_ptr<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
};

}  // namespace engine
