/*
 * Keeps the CPU copy of an RGBA8 picture and decides when to hold it, drop it and make it again.
 * Loading reads only the picture's size and stores a function that decodes the file later. Reading
 * or changing single pixels goes through pixels(), which runs that function when the bytes are
 * absent, and the bytes are dropped again after an upload. Changing pixels discards the function,
 * which makes the texture readable for good unless a new one is set.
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
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// RGBA bytes of a picture file, bottom row first; false (logged) when it cannot be read.
bool ReadPicture(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  int channels = 0;
  stbi_set_flip_vertically_on_load(1);  // files store the top row first
  // The final 4 asks for RGBA whatever the file holds; channels only reports the file's own count.
  uint8_t* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    Log::Error("render", "cannot read texture " + path + ": " + stbi_failure_reason());
    return false;
  }
  rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return true;
}
}  // namespace

// A size of at least 1x1 keeps the coordinate clamps in GetPixel valid.
Texture::Texture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture(width, height) {
  SetPixels(std::move(rgba));
}

Texture::~Texture() { GlDevice::ReleaseTexture(_glGeneration, _glTexture); }

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(path.c_str(), &w, &h, &channels)) {
    Log::Error("render", "cannot read texture " + path + ": " + stbi_failure_reason());
    return nullptr;
  }
  // The pixels are read when first asked for (by the upload, mostly): a picture that is never
  // drawn costs nothing.
  auto texture = std::make_shared<Texture>(w, h);
  // Marks the pixels as absent but makeable; otherwise pixels() would fill in transparent black
  // without reading the file.
  texture->_givenUp = true;
  texture->GiveUpPixelsOnUpload([path] {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The result can be ignored: a failed read leaves rgba empty, which pixels() catches by its
    // size.
    ReadPicture(path, width, height, rgba);
    return rgba;
  });
  return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (_pixels.size() == byteCount()) return _pixels;
  if (_givenUp) {
    // Cleared before the attempt, so a failure is not repeated on every call; the zeros filled in
    // below then serve until the next upload.
    _givenUp = false;
    _pixels = _remake();
    if (_pixels.size() == byteCount()) return _pixels;
    Log::Error("render", "the pixels of a texture could not be made; it is transparent");
  }
  _pixels.assign(byteCount(), 0);
  return _pixels;
}

void Texture::Uploaded() const {
  if (!_remake) return;
  // Swapping with an empty vector frees the memory, which clear() would keep. References returned
  // by pixels() see an empty vector afterwards.
  std::vector<uint8_t>().swap(_pixels);
  _givenUp = true;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  // Fetches the bytes while _remake still exists; the next line removes the means to do so.
  pixels();
  _remake = nullptr;  // changed pixels cannot be made again from where they came from
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != byteCount()) {
    Log::Error("render", "texture pixels of the wrong size: " + std::to_string(rgba.size()) + " bytes for " +
                             std::to_string(_width) + "x" + std::to_string(_height));
    return;
  }
  _pixels = std::move(rgba);
  _remake = nullptr;
  _givenUp = false;
  // A full replacement counts as applied at once, while SetPixel waits for Apply(), so many small
  // edits can share one upload.
  ++_version;
}

// The copy is readable and starts without a GL texture of its own. Given-up pixels of the source
// are made again for this and stay until its next upload.
std::shared_ptr<Texture> Texture::Duplicate() const {
  auto copy = std::make_shared<Texture>(_width, _height, pixels());
  copy->_filter = _filter;
  copy->_wrap = _wrap;
  return copy;
}

}  // namespace engine
