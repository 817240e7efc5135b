/*
 * Keeps RGBA bytes on the CPU and counts changes in a version number that tells the device when
 * its copy is stale. Files, raw bytes and duplicates all pass through the constructor that takes
 * pixels, which relies on SetPixels for the size check. The buffer therefore always holds width *
 * height * 4 bytes, and the pixel accessors index it on that basis.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"

namespace engine {

namespace {
// Clamps before rounding, so 1.5 becomes 255 instead of wrapping; 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Sizes below 1 are raised to 1, so the buffer is never empty and GetPixel has a pixel to clamp
// to.
Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture(width, height) {
  SetPixels(std::move(rgba));
}

Texture::~Texture() { GlDevice::ReleaseTexture(_glGeneration, _glTexture); }

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // files store the top row first
  // The final 4 forces four channels whatever the file holds, which the size computed below
  // depends on.
  uint8_t* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("render", "cannot read texture " + path + ": " + stbi_failure_reason());
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(rgba));
}

const std::shared_ptr<Texture>& Texture::White() {
  // Shared by all callers, so editing its pixels would tint everything drawn with it.
  static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  // Four bytes per pixel, row by row: at width 4, pixel (1, 2) starts at byte 36.
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  // Writes outside the picture are dropped, not clamped as reads are. The version stays put, so a
  // batch of edits needs one Apply() at the end.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != _pixels.size()) {
    Log::Error("render", "texture pixels of the wrong size: " + std::to_string(rgba.size()) + " bytes for " +
                             std::to_string(_width) + "x" + std::to_string(_height));
    return;
  }
  _pixels = std::move(rgba);
  ++_version;
}

std::shared_ptr<Texture> Texture::Duplicate() const {
  // The copy starts without GL ids, so it gets its own upload and the two never share a GPU
  // texture.
  auto copy = std::make_shared<Texture>(_width, _height, _pixels);
  copy->_filter = _filter;
  copy->_wrap = _wrap;
  return copy;
}

}  // namespace engine
