/*
 * Builds the triangles of an image: one quad over the rectangle, a quad cut to the fill amount, or
 * a fan around the centre. Populate first narrows the rectangle to the sprite's aspect if asked,
 * then chooses among the three. UvAt takes texture coordinates from positions in that narrowed
 * rectangle, so a partial fill cuts the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

constexpr int RADIAL_SEGMENTS = 48;

Vector2 UvAt(Rect r, Vector2 uvMin, Vector2 uvMax, Vector2 p) {
  const float u = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
  const float v = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * v};
}

// Where a ray from the centre at this angle (degrees, counter-clockwise from +x) leaves the rectangle.
Vector2 EdgePoint(Rect r, float degrees) {
  const float a = degrees * Mathf::Deg2Rad;
  const Vector2 d{std::cos(a), std::sin(a)};
  const Vector2 c = r.center();
  const float hx = r.width * 0.5f;
  const float hy = r.height * 0.5f;
  const float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : INFINITY;
  const float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : INFINITY;
  // The nearer side wins. In a 200x100 rectangle at 45 degrees, tx is about 141 and ty about 71,
  // so the ray leaves through the top, 50 right of and 50 above the centre.
  const float t = std::min(tx, ty);
  return c + d * t;
}

}  // namespace

void Image::SetFillMethod(FillMethod method) {
  _fillMethod = method;
  _type = ImageType::Filled;
}

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

const Texture* Image::mainTexture() const { return _sprite ? _sprite->texture() : nullptr; }

void Image::Populate(UiGeometry& geometry) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Vector2 uvMin{0.0f, 0.0f};
  Vector2 uvMax{1.0f, 1.0f};
  if (_sprite) {
    uvMin = _sprite->uvMin();
    uvMax = _sprite->uvMax();
    if (_preserveAspect && r.height > 0.0f) {
      const float aspect = _sprite->aspect();
      // A 200x100 rectangle with aspect 1 becomes 100 wide and moves 50 right; 100x200 with aspect
      // 2 becomes 50 high and moves 75 up.
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }
  const Color c = color() * stateTint();
  // A completely filled image takes the plain quad too, so the fills below only handle amounts
  // under 1.
  if (_type == ImageType::Simple || _fillAmount >= 1.0f) {
    geometry.Quad(r.min(), r.max(), uvMin, uvMax, c);
    return;
  }
  if (_fillAmount <= 0.0f) return;
  if (_fillMethod == FillMethod::Radial360) {
    PopulateRadial(geometry, r, uvMin, uvMax);
    return;
  }
  Vector2 min = r.min();
  Vector2 max = r.max();
  if (_fillMethod == FillMethod::Horizontal) {
    const float w = r.width * _fillAmount;
    // Origin 1 keeps the right edge: a width of 200 from x 0 at amount 0.25 leaves 150 to 200, the
    // last quarter of the sprite's u range.
    if (_fillOrigin == 1)
      min.x = max.x - w;
    else
      max.x = min.x + w;
  } else {
    const float h = r.height * _fillAmount;
    if (_fillOrigin == 1)
      min.y = max.y - h;
    else
      max.y = min.y + h;
  }
  geometry.Quad(min, max, UvAt(r, uvMin, uvMax, min), UvAt(r, uvMin, uvMax, max), c);
}

void Image::PopulateRadial(UiGeometry& geometry, Rect r, Vector2 uvMin, Vector2 uvMax) const {
  // Origins bottom, right, top, left, as angles counter-clockwise from +x.
  static constexpr float ORIGIN_DEGREES[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  // SetFillOrigin takes any int, so the index is clamped to the table.
  const float start = ORIGIN_DEGREES[std::clamp(_fillOrigin, 0, 3)];
  const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
  // Amount 0.25 gives 12 steps of 7.5 degrees; a tiny amount still gets one.
  const int segments = std::max(1, static_cast<int>(std::ceil(RADIAL_SEGMENTS * _fillAmount)));
  const Vector2 centre = r.center();
  const Vector2 uvCentre = UvAt(r, uvMin, uvMax, centre);
  const Color c = color() * stateTint();
  Vector2 previous = EdgePoint(r, start);
  for (int i = 1; i <= segments; ++i) {
    // Each angle is counted from the start, not added to the last one, so rounding does not build
    // up along the fan.
    const Vector2 next = EdgePoint(r, start + sweep * static_cast<float>(i) / static_cast<float>(segments));
    geometry.Triangle(centre, previous, next, uvCentre, UvAt(r, uvMin, uvMax, previous), UvAt(r, uvMin, uvMax, next),
                      c);
    previous = next;
  }
}

void Image::Describe(ComponentFields<Image>& f) {
  f.Include<Graphic>()
      .Field("sprite", &Image::_sprite)
      .Field("type", &Image::_type)
      .Field("fillMethod", &Image::_fillMethod)
      .Field("fillAmount", &Image::_fillAmount)
      .Field("fillOrigin", &Image::_fillOrigin)
      .Field("fillClockwise", &Image::_fillClockwise)
      .Field("preserveAspect", &Image::_preserveAspect)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
