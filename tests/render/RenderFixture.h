#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

namespace engine::test {

// An engine drawing into an offscreen window (SDL's offscreen driver on Mesa), small enough to
// keep software rendering quick.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 240;
  static constexpr int HEIGHT = 400;

  void SetUp() override { Open(false); }

  void Open(bool gles) {
    WindowSettings settings;
    settings.gles = gles;
    settings.width = WIDTH;
    settings.height = HEIGHT;
    settings.offscreen = true;
    settings.vsync = false;
    render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(settings)));
  }

  // Draws a frame and reads it back.
  void Capture() {
    engine.Frame(0.02f);
    ASSERT_TRUE(render->ReadPixels(pixels, width, height));
  }
  Color Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
  // Mean brightness of a small square around (x, y).
  float Brightness(int x, int y, int radius = 3) const {
    float sum = 0.0f;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const Color c = Pixel(x + dx, y + dy);
        sum += (c.r + c.g + c.b) / 3.0f;
        ++n;
      }
    }
    return sum / static_cast<float>(n);
  }

  Engine engine;
  RenderSystem* render = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
};

}  // namespace engine::test
