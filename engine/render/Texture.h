#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 picture. Row 0 is the bottom row, as GL samples it (uv (0, 0) is the bottom-left).
// The pixels live on the CPU; the renderer uploads them when the texture is first drawn and again
// after Apply(). Headless runs never upload, so a texture there is data only.
class Texture {
 public:
  // Transparent black pixels.
  Texture(int width, int height);
  // rgba holds width * height * 4 bytes, bottom row first; a wrong size leaves the texture transparent.
  Texture(int width, int height, std::vector<uint8_t> rgba);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG/JPEG/TGA/BMP file; null (and an error in the log) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // One pixel of white: what plain-coloured drawing samples.
  static const std::shared_ptr<Texture>& White();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Out-of-range coordinates clamp to the edge.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Replaces every pixel; ignored (with an error in the log) when the size does not match.
  void SetPixels(std::vector<uint8_t> rgba);
  // Sends pixel changes to the GPU at the next draw.
  void Apply() { ++_version; }
  std::shared_ptr<Texture> Duplicate() const;

  TextureFilter filter() const { return _filter; }
  void SetFilter(TextureFilter filter) { _filter = filter; ++_version; }
  TextureWrap wrap() const { return _wrap; }
  void SetWrap(TextureWrap wrap) { _wrap = wrap; ++_version; }

 protected:
  friend class GlDevice;
  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  TextureFilter _filter = TextureFilter::Bilinear;
  TextureWrap _wrap = TextureWrap::Repeat;
  unsigned _version = 1;
  // GPU side, owned by the renderer's device.
  mutable unsigned _glTexture = 0;
  mutable unsigned _glVersion = 0;
  mutable unsigned _glGeneration = 0;  // the context the ids belong to
};

}  // namespace engine
