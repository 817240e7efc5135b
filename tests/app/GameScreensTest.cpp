/*
 * Boots the real game offscreen, reads its pixels and taps its buttons to check the HUD and the
 * settings screen. Shoot turns the current frame into a Picture, whose brightness is measured over
 * boxes given as fractions, so the checks do not depend on the resolution. Tap sends a touch
 * through the input system and steps the frames it needs. The last test checks the wording of the
 * progress line without a running game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/services/SettingManager.h"
#include "src/ui/HudProgress.h"

namespace {

// Holds four bytes per pixel, row after row. Brightness averages the first three and leaves the
// fourth out.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  // Mean brightness (0..1) of a box given in fractions of the picture.
  float Brightness(float x0, float y0, float x1, float y1) const {
    double sum = 0.0;
    int n = 0;
    // The far edges are left out: on a picture 1000 wide, 0.25 to 0.5 covers columns 250 to 499.
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        sum += (p[0] + p[1] + p[2]) / (3.0 * 255.0);
        ++n;
      }
    }
    // A box too small to hold a pixel counts as black instead of dividing by zero.
    return n ? static_cast<float>(sum / n) : 0.0f;
  }
};

Picture Shoot(const std::string& name) {
  Picture shot;
  EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(shot.rgba, shot.width, shot.height));
  engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + name, shot.rgba, shot.width, shot.height);
  return shot;
}

// A failed lookup of the centre ends only this helper. The calling test runs on and its next check
// on the screen's state shows the missing tap.
void Tap(const engine::RectTransform& target) {
  engine::Vector2 at;
  ASSERT_TRUE(engine::UiSystem::ScreenCentre(target, at));
  engine::Input::InjectTouch(7, engine::TouchPhase::Began, at);
  // Press and release fall in separate frames, as with a real finger, and two more frames follow
  // so the result is in place when the caller looks.
  engine::Engine::Current().StepFrames(1);
  engine::Input::InjectTouch(7, engine::TouchPhase::Ended, at);
  engine::Engine::Current().StepFrames(2);
}

}  // namespace

TEST(GameScreens, TheHudAndTheSettingsScreenOfTheStartScene) {
  engine::Input::ReleaseAll();
  damworks::AppOptions options;
  options.dataDir =
      (std::filesystem::temp_directory_path() / ("damworks-screens-" + std::to_string(::getpid()))).string();
  // A save left in this folder would change the starting map and step, and with them the progress
  // text expected below.
  std::filesystem::remove_all(options.dataDir);
  options.screenshot = "offscreen";  // draws offscreen; the test reads the pixels itself
  damworks::GameRun run(options);
  ASSERT_TRUE(run.Boot());
  run.engine().StepFrames(10);

  auto* game = run.engine().world().FindFirst<Vantor::Game>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->state(), Vantor::Game::States::Playing);
  const Picture hud = Shoot("game-hud.png");
  // The sky at the top, the lake and island below: not one colour, and the HUD buttons show.
  EXPECT_GT(hud.Brightness(0.3f, 0.8f, 0.7f, 0.95f), 0.5f);
  // The progress line names the first map and its dam's first step.
  auto* progress = run.engine().world().FindFirst<Vantor::HudProgress>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->GetComponent<engine::Text>()->text(), "Map 1 \u00b7 Dam 1/3");

  auto* settings = Vantor::Quillon::VtManager::instance()->settingManager.Get();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->content->activeSelf());
  Tap(*game->menuGame->bSetting->GetComponent<engine::RectTransform>());
  EXPECT_TRUE(settings->content->activeSelf());
  // Taken for comparison with the HUD picture over the same box, so the check measures how much
  // the panel darkens the scene, not how bright the scene is.
  const Picture open = Shoot("game-settings.png");
  // The dark panel covers the middle of the screen (its left margin, beside the toggles).
  EXPECT_LT(open.Brightness(0.13f, 0.35f, 0.18f, 0.65f), hud.Brightness(0.13f, 0.35f, 0.18f, 0.65f) - 0.3f);

  Tap(*settings->bClose->GetComponent<engine::RectTransform>());
  EXPECT_FALSE(settings->content->activeSelf());
  std::filesystem::remove_all(options.dataDir);
}

TEST(GameScreens, TheProgressLineCountsMapsFromOneAndStopsAtTheDamsLastStep) {
  struct Case {
    int map, step, count;
    const char* line;
  };
  // Map and step count from zero, so map 2 with step 1 of 4 reads "Map 3" and "Dam 2/4". Step 3 of
  // 3 means all are built and stays at 3/3 instead of 4/3, and a count of zero leaves the dam out.
  for (const Case& c : {Case{0, 0, 3, "Map 1 \u00b7 Dam 1/3"}, Case{2, 1, 4, "Map 3 \u00b7 Dam 2/4"},
                        Case{6, 3, 3, "Map 7 \u00b7 Dam 3/3"}, Case{4, 0, 0, "Map 5"}}) {
    EXPECT_EQ(Vantor::HudProgress::Line(c.map, c.step, c.count), c.line);
  }
}
