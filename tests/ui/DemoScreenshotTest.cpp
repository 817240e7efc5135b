// The shipped demo scene booted as `damworks --ui-demo --screenshot` boots it, drawn offscreen
// (SDL's offscreen driver on Mesa's software renderer) and checked on coarse properties of the
// picture: text where the labels are, the button's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  Color At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2]);
  }
  // Share of the pixels inside r (screen pixels) that pass test.
  template <class Test>
  float Share(Rect r, Test test) const {
    int hits = 0, total = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.y + r.height)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.x + r.width)); ++x) {
        ++total;
        hits += test(At(x, y)) ? 1 : 0;
      }
    }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
  }
};

bool White(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Near(Color c, Color ref) {
  return std::fabs(c.r - ref.r) < 0.08f && std::fabs(c.g - ref.g) < 0.08f && std::fabs(c.b - ref.b) < 0.08f;
}

// An overlay element's rectangle on the screen (its world space is screen pixels).
Rect ScreenRect(const Component& c) {
  Vector3 corners[4];
  c.GetComponent<RectTransform>()->GetWorldCorners(corners);
  return Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

// The laid-out glyphs of a text on the screen.
Rect TextOnScreen(const Text& text) {
  const Rect local = text.TextBounds();
  const Vector3 a = text.transform()->TransformPoint({local.x, local.y, 0.0f});
  const Vector3 b = text.transform()->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
  return Rect::MinMax({a.x, a.y}, {b.x, b.y});
}

}  // namespace

TEST(UiDemoScreenshot, LabelsShowTextAndTheButtonIsVisible) {
  Input::ReleaseAll();
  damworks::AppOptions options;
  options.dataDir =
      (std::filesystem::temp_directory_path() / ("damworks-uidemo-" + std::to_string(::getpid()))).string();
  options.scene = damworks::GameRun::UI_DEMO_SCENE;
  options.screenshot = "offscreen";
  damworks::GameRun run(options);
  ASSERT_TRUE(run.Boot());
  Engine& engine = run.engine();
  RenderSystem* render = RenderSystem::Current();
  Transform* hud = nullptr;
  for (int i = 0; i < engine.world().ActiveScene().rootCount() && !hud; ++i) {
    GameObject* root = engine.world().ActiveScene().GetRoot(i);
    if (root->name() == "HUD") hud = root->transform();
  }
  ASSERT_NE(hud, nullptr);
  Transform* counter = hud->Find("Counter/Count");
  Transform* build = hud->Find("Build");
  ASSERT_TRUE(counter && build);
  struct {
    Text* counter;
    Button* build;
    Text* buildLabel;
  } demo{counter->GetComponent<Text>(), build->GetComponent<Button>(), build->GetComponentInChildren<Text>()};
  ASSERT_TRUE(demo.counter && demo.build && demo.buildLabel);
  engine.StepFrames(25);
  Picture shot;
  ASSERT_TRUE(render->ReadPixels(shot.rgba, shot.width, shot.height));
  Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/ui-demo.png", shot.rgba, shot.width, shot.height);

  // The counter's glyphs are white on the dark panel, and only where the text is.
  const Rect counterBox = ScreenRect(*demo.counter);
  const Rect glyphs = TextOnScreen(*demo.counter);
  EXPECT_GT(glyphs.width, 40.0f);
  EXPECT_GT(shot.Share(glyphs, White), 0.15f);
  EXPECT_LT(shot.Share(glyphs, White), 0.85f);
  const Rect leftOfText{counterBox.x, counterBox.y, glyphs.x - counterBox.x - 4.0f, counterBox.height};
  EXPECT_LT(shot.Share(leftOfText, White), 0.01f);

  // The button: its green fills the strip left of its label, and the label is there too.
  const Rect button = ScreenRect(*demo.build);
  const Rect buttonGlyphs = TextOnScreen(*demo.buildLabel);
  const Rect strip{button.x + 4.0f, button.y + 4.0f, buttonGlyphs.x - button.x - 12.0f, button.height - 8.0f};
  EXPECT_GT(shot.Share(strip, [](Color c) { return Near(c, Color::FromBytes(76, 175, 80)); }), 0.95f);
  EXPECT_GT(shot.Share(buttonGlyphs, White), 0.15f);
  // Around the button, the sky.
  const Rect above{button.x, button.y + button.height + 30.0f, button.width, 30.0f};
  EXPECT_GT(shot.Share(above, [](Color c) { return Near(c, Color::FromBytes(120, 196, 235)); }), 0.95f);

  // A tap on the button through the input path changes the counter on screen.
  const float before = shot.Share(glyphs, White);
  Vector2 at;
  ASSERT_TRUE(UiSystem::ScreenCentre(*demo.build->GetComponent<RectTransform>(), at));
  Input::InjectTouch(0, TouchPhase::Began, at);
  engine.Frame(0.02f);
  Input::InjectTouch(0, TouchPhase::Ended, at);
  engine.StepFrames(2);
  EXPECT_EQ(demo.counter->text(), "8/20");
  ASSERT_TRUE(render->ReadPixels(shot.rgba, shot.width, shot.height));
  EXPECT_NE(shot.Share(glyphs, White), before);
  std::filesystem::remove_all(options.dataDir);
}
