#pragma once

#include <cstdint>
#include <functional>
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
// A texture that is not readable gives its CPU pixels up once they are on the GPU, so a picture
// that is only drawn is held once, by the driver; reading it later makes them again, and changing
// a pixel makes it readable.
class Texture {
 public:
  // Transparent black pixels (made when first used).
  Texture(int width, int height);
  // rgba holds width * height * 4 bytes, bottom row first; a wrong size leaves the texture transparent.
  Texture(int width, int height, std::vector<uint8_t> rgba);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG/JPEG/TGA/BMP file, not readable; null (and an error in the log) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // One pixel of white: what plain-coloured drawing samples.
  static const std::shared_ptr<Texture>& White();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const;
  // Bytes of pixels held on the CPU now (0 once given up after upload).
  size_t cpuBytes() const { return _pixels.size(); }
  // Out-of-range coordinates clamp to the edge.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Replaces every pixel; ignored (with an error in the log) when the size does not match.
  void SetPixels(std::vector<uint8_t> rgba);
  // Sends pixel changes to the GPU at the next draw.
  void Apply() { ++_version; }
  std::shared_ptr<Texture> Duplicate() const;

  // Pixels kept on the CPU after upload (the default for textures made in code).
  bool readable() const { return !_remake; }
  // Gives the CPU pixels up after each upload; `remake` gives the same bytes back when they are
  // asked for again (the file read again, a font atlas baked again, a new GL context).
  void GiveUpPixelsOnUpload(std::function<std::vector<uint8_t>()> remake) { _remake = std::move(remake); }

  TextureFilter filter() const { return _filter; }
  void SetFilter(TextureFilter filter) {
    _filter = filter;
    ++_samplingVersion;
  }
  TextureWrap wrap() const { return _wrap; }
  void SetWrap(TextureWrap wrap) {
    _wrap = wrap;
    ++_samplingVersion;
  }

 protected:
  friend class GlDevice;
  size_t byteCount() const { return static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4; }
  // Called by the device once the pixels are on the GPU.
  void Uploaded() const;

  int _width;
  int _height;
  mutable std::vector<uint8_t> _pixels;           // empty until first used, and again once given up
  std::function<std::vector<uint8_t>()> _remake;  // set when not readable
  mutable bool _givenUp = false;
  TextureFilter _filter = TextureFilter::Bilinear;
  TextureWrap _wrap = TextureWrap::Repeat;
  unsigned _version = 1;          // of the pixels
  unsigned _samplingVersion = 1;  // of filter and wrap
  // GPU side, owned by the renderer's device.
  mutable unsigned _glTexture = 0;
  mutable unsigned _glVersion = 0;
  mutable unsigned _glSamplingVersion = 0;
  mutable unsigned _glGeneration = 0;  // the context the ids belong to
};

}  // namespace engine
