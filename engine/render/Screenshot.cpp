/*
 * Turns the renderer's last frame, or a given RGBA buffer, into a PNG file. The frame is read back
 * from the current render system, checked for size, encoded whole in memory and only then written
 * to disk, and a failure at any of these steps is logged and returned as false.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool Screenshot::Save(const std::string& path) {
  RenderSystem* render = RenderSystem::Current();
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!render || !render->ReadPixels(rgba, width, height)) {
    Log::Error("render", "no frame to save to " + path + ": nothing is drawn in a headless run");
    return false;
  }
  return WritePng(path, rgba, width, height);
}

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // The signs are tested first because a negative size would turn huge in the cast. A 2x2 picture
  // needs exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("render", "cannot save " + path + ": the picture has the wrong size");
    return false;
  }
  // PNG rows run top to bottom.
  stbi_flip_vertically_on_write(1);
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  if (!png) {
    Log::Error("render", "cannot encode " + path);
    return false;
  }
  // Written here rather than by stb so that a full disk or a failed close is reported.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(png, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
  // fclose stands before written so that the file is closed after a short write too.
  if (file) written = std::fclose(file) == 0 && written;
  STBIW_FREE(png);
  if (!written) {
    Log::Error("render", "cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine
