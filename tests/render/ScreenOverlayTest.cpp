/*
 * Checks how ScreenOverlay collects quads into batches, and when a RenderSystem without a window
 * discards them. Quads are added in drawing order, and a change of texture or clip starts a new
 * batch. Clips nest as a stack, so each PushClip needs its PopClip.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"

namespace engine::test {
namespace {

// Colour belongs to the vertices, so the white and red quads share a batch of 12. The last quad
// has their state again but isn't merged back, which would break the order. Five quads survive, 30
// vertices in all.
TEST(ScreenOverlayTest, BatchesFollowTextureAndClipInInsertionOrder) {
  ScreenOverlay overlay;
  Texture glyphs(8, 8);
  overlay.AddQuad({0, 0}, {10, 10}, Color::White());
  overlay.AddQuad({10, 0}, {20, 10}, Color::Red());
  overlay.AddQuad({0, 20}, {8, 28}, {0, 0}, {1, 1}, Color::White(), &glyphs);
  overlay.PushClip({0, 0}, {100, 100});
  overlay.PushClip({50, 50}, {200, 200});  // intersected with the enclosing clip
  overlay.AddQuad({60, 60}, {70, 70}, Color::Blue());
  overlay.AddQuad({300, 300}, {310, 310}, Color::Blue());  // wholly clipped away: dropped
  overlay.PopClip();
  overlay.PopClip();
  overlay.PopClip();  // unmatched: ignored
  overlay.AddQuad({0, 0}, {1, 1}, Color::White());

  const auto batches = overlay.Batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].vertexCount, 12);
  EXPECT_EQ(batches[1].texture, &glyphs);
  EXPECT_TRUE(batches[2].clipped);
  EXPECT_EQ(batches[2].clipMin, (Vector2{50, 50}));
  EXPECT_EQ(batches[2].clipMax, (Vector2{100, 100}));
  EXPECT_EQ(batches[2].vertexCount, 6);
  EXPECT_FALSE(batches[3].clipped);
  EXPECT_EQ(overlay.Vertices().size(), 30u);
  EXPECT_EQ(overlay.Vertices()[6].color(), Color::Red());
}

// Quads last for one frame, so callers add them anew each time.
TEST(ScreenOverlayTest, HeadlessRenderSystemKeepsTheFramesQuadsUntilTheNextFrame) {
  Engine engine;
  RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>());
  EXPECT_FALSE(render->CanDraw());
  engine.Frame(0.02f);
  render->Overlay().AddQuad({0, 0}, {5, 5}, Color::White());
  EXPECT_FALSE(render->Overlay().Empty());
  engine.Frame(0.02f);
  EXPECT_TRUE(render->Overlay().Empty());
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  EXPECT_FALSE(render->ReadPixels(pixels, w, h));
}

}  // namespace
}  // namespace engine::test
