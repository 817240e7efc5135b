#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/resources/Inventory.h"
#include "src/ui/StepBanner.h"

namespace {

using namespace Vantor;

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  // Pixels of a box (fractions of the picture, y from the top) that pass a colour test.
  int Count(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& match) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        n += match(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n;
  }
  // Mean difference of two pictures of the same size, 0..1.
  float Difference(const Picture& o) const {
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); ++i) sum += std::abs(static_cast<int>(rgba[i]) - static_cast<int>(o.rgba[i]));
    return static_cast<float>(sum / (255.0 * static_cast<double>(rgba.size())));
  }
};

Picture Shoot(const std::string& name) {
  Picture shot;
  EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(shot.rgba, shot.width, shot.height));
  engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + name, shot.rgba, shot.width, shot.height);
  return shot;
}

bool Gold(int r, int g, int b) { return r > 190 && g > 140 && g < 230 && b < 110; }
bool Wood(int r, int g, int b) { return r > 110 && r < 215 && g > 60 && g < 150 && b < 100 && r > g + 30; }
bool White(int r, int g, int b) { return r > 235 && g > 235 && b > 235; }

// The test island played through the HUD: carry three kinds, feed the first wall halfway, then
// finish it and watch the dam view of the level-up.
TEST(BuildIslandScreens, BackpackHalfBuiltSiteAndTheDamViewOfALevelUp) {
  engine::Input::ReleaseAll();
  damworks::AppOptions options;
  options.dataDir =
      (std::filesystem::temp_directory_path() / ("damworks-build-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  options.scene = "Scenes/BuildIsland";
  options.screenshot = "offscreen";
  damworks::GameRun run(options);
  ASSERT_TRUE(run.Boot());
  engine::Engine& engine = run.engine();
  engine.StepFrames(10);
  engine::World& world = engine.world();
  auto* game = world.FindFirst<Game>();
  auto* inventory = world.FindFirst<Inventory>();
  auto* dam = world.FindFirst<DamController>();
  auto* cam = world.FindFirst<Cam>();
  ASSERT_TRUE(game && inventory && dam && cam);
  ASSERT_EQ(game->state(), Game::States::Playing);

  for (int i = 0; i < 5; ++i) inventory->GrabResource(ItemType::Wood);
  for (int i = 0; i < 6; ++i) inventory->GrabResource(ItemType::Stone);
  for (int i = 0; i < 4; ++i) inventory->GrabResource(ItemType::Gold);
  engine.StepFrames(10);
  const Picture backpack = Shoot("build-backpack.png");
  // Three counters stacked above the beaver in the middle of the screen: wood, stone, gold.
  EXPECT_GT(backpack.Count(0.3f, 0.3f, 0.7f, 0.65f, Gold), 40);
  EXPECT_GT(backpack.Count(0.3f, 0.3f, 0.7f, 0.65f, Wood), 40);

  // Walk into the first wall's zone and press the build button: five of ten go in.
  ConstructionDam* wall = nullptr;
  std::vector<ConstructionDam*> sites;
  dam->GetComponentsInChildren(sites);
  for (ConstructionDam* s : sites) {
    if (s->IsActive()) wall = s;
  }
  ASSERT_NE(wall, nullptr);
  ASSERT_EQ(wall->RequiredResources(), 10);
  auto* beaver = inventory->GetComponent<engine::Rigidbody>();
  beaver->MovePosition(wall->transform()->position() + engine::Vector3{0, 0.1f, -0.5f});
  engine.StepFrames(10);
  ASSERT_TRUE(game->menuGame->bBarrage->gameObject()->activeSelf());
  game->menuGame->bBarrage->onClick().Invoke();
  engine.StepFrames(50);
  EXPECT_EQ(wall->_resourcesText->text(), "5/10");
  ASSERT_TRUE(wall->_progressRing);
  EXPECT_TRUE(wall->_progressRing->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(wall->_progressRing->fillAmount(), 0.5f) << "the ring fills with delivered over required";
  EXPECT_EQ(wall->CurrentLayer(), 2);
  const Picture half = Shoot("build-site-half.png");
  // The count in white on its sign above the zone, the wall part-built in wood behind it.
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 sign = camera->WorldToScreenPoint(wall->_resourcesText->transform()->position());
  const float sx = sign.x / static_cast<float>(half.width), sy = 1.0f - sign.y / static_cast<float>(half.height);
  EXPECT_GT(half.Count(sx - 0.12f, sy - 0.04f, sx + 0.12f, sy + 0.04f, White), 30);
  EXPECT_GT(half.Count(0.2f, 0.0f, 0.8f, 0.5f, Wood), 200);

  // The rest at once: the step ends, the beaver is held and the camera shows the dam.
  wall->DropResource(5);
  EXPECT_EQ(dam->ActualStep(), 1);
  engine.StepFrames(45);
  EXPECT_EQ(cam->_view, CameraView::Dam);
  // The banner names the finished step over the dam view, and goes with the show.
  auto* banner = engine.world().FindFirst<Vantor::StepBanner>();
  ASSERT_TRUE(banner && banner->_label);
  EXPECT_TRUE(banner->_label->gameObject()->activeInHierarchy());
  EXPECT_EQ(banner->_label->text(), Vantor::StepBanner::Line(1, dam->StepCount()));
  const Picture levelUp = Shoot("build-dam-levelup.png");
  EXPECT_GT(levelUp.Difference(half), 0.05f);
  EXPECT_GT(levelUp.Count(0.2f, 0.2f, 0.8f, 0.8f, Wood), 500);
  engine.StepFrames(60);
  EXPECT_EQ(cam->_view, CameraView::Player);
  EXPECT_FALSE(banner->_label->gameObject()->activeInHierarchy());
  std::filesystem::remove_all(options.dataDir);
}

TEST(StepBannerLine, CountsFinishedStepsAndCallsTheLastTheDamDone) {
  EXPECT_EQ(Vantor::StepBanner::Line(1, 3), "Step 1/3");
  EXPECT_EQ(Vantor::StepBanner::Line(2, 4), "Step 2/4");
  EXPECT_EQ(Vantor::StepBanner::Line(3, 3), "Dam done!");
}

}  // namespace
