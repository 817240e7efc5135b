#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "src/creatures/Health.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/player/Cam.h"
#include "src/player/GrottoView.h"
#include "tests/app/RelaunchFixture.h"

namespace damworks_test {
namespace {

// The shipped maps drawn offscreen and judged on coarse colours; the pictures stay in the build
// folder for a person to look at.
class MapScreensTest : public RelaunchTest {
 protected:
  void SetUp() override {
    offscreen = true;
    RelaunchTest::SetUp();
  }

  // Pixels of a box (fractions of the picture, rows counted from the bottom) that pass a colour test.
  int Shoot(const std::string& name, float x0, float y0, float x1, float y1,
            const std::function<bool(int, int, int)>& match) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(rgba, width, height));
    engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + name, rgba, width, height);
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        n += match(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n;
  }
};

bool BarGreen(int r, int g, int b) {
  return g > 150 && r < 130 && b > 85 && b < 130;
}  // not the grass, nor its shadows
bool GrottoRock(int r, int g, int b) {
  return r > 80 && r < 140 && g > 50 && g < 100 && b > 40 && b < 90 && r > g + 15;
}

TEST_F(MapScreensTest, TheHealthBarShowsOverTheHurtBeaver) {
  StepSeconds(1.0f);
  const int before = Shoot("map-beaver-unhurt.png", 0.3f, 0.3f, 0.7f, 0.7f, BarGreen);
  beaver()->GetComponent<Vantor::Health>()->Damage(4.0f);
  StepSeconds(0.5f);
  const int after = Shoot("map-beaver-hurt.png", 0.3f, 0.3f, 0.7f, 0.7f, BarGreen);
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 100) << "no green bar over the beaver";
}

TEST_F(MapScreensTest, InsideAGrottoOfTheThirdMapTheCameraTurnsAndTheRockWallsShow) {
  while (loader()->currentMapIndex < 2) {
    game()->LevelUp();
    StandAt(loader()->currentMapIndex);
  }
  std::vector<Vantor::GrottoView*> grottos;
  currentMap()->GetComponentsInChildren<Vantor::GrottoView>(grottos);
  ASSERT_EQ(grottos.size(), 2u);
  const engine::Vector3 inside = grottos[0]->transform()->position();
  // Walk in from the mouth on the island's side, through the input path.
  beaver()->transform()->SetPosition({inside.x, dam()->Respawn().y, inside.z - 7.0f});
  StepSeconds(2.0f);
  const int outside = Shoot("map-grotto-outside.png", 0.0f, 0.0f, 1.0f, 1.0f, GrottoRock);
  Walk({0.0f, 1.0f}, 0.8f);
  StepSeconds(1.0f);
  auto* cam = engine::World::Current().FindFirst<Vantor::Cam>();
  ASSERT_EQ(cam->_view, Vantor::CameraView::ForwardGrotto);
  // The lower view still frames the beaver, in the lower part of the screen.
  const engine::Vector3 seen = cam->vtCamera->WorldToViewportPoint(beaver()->transform()->position());
  EXPECT_GT(seen.y, 0.1f);
  EXPECT_LT(seen.y, 0.6f);
  EXPECT_NEAR(seen.x, 0.5f, 0.2f);
  const int within = Shoot("map-grotto-inside.png", 0.0f, 0.0f, 1.0f, 1.0f, GrottoRock);
  EXPECT_GT(outside, 500) << "the grotto is not in sight from its mouth";
  EXPECT_GT(within, 500) << "the walls around the beaver do not show";
}

// The title screen lets the island show, fresh and after a relaunch: above and below the title
// the picture is ground and plants of several colours, not a flat backdrop; Play brings the
// camera back over the beaver.
TEST_F(MapScreensTest, TheTitleScreenShowsTheIslandAndPlayBringsTheCameraBack) {
  const auto land = [](int r, int g, int b) { return g > b + 10 && g > 60 && r < 250; };
  for (int run = 0; run < 2; ++run) {
    Tap(*game()->menuGame->bBack);
    ASSERT_EQ(game()->state(), Vantor::Game::States::Home);
    StepSeconds(1.0f);
    std::map<int, int> colours;
    int pixels = 0;
    const auto count = [&](int r, int g, int b) {
      ++colours[(r >> 4) * 256 + (g >> 4) * 16 + (b >> 4)];
      ++pixels;
      return land(r, g, b);
    };
    // Rows count from the bottom: the bands just above and below the title, clear of its letters.
    const std::string name = "title-" + std::string(run == 0 ? "fresh" : "relaunched") + ".png";
    const int ground = Shoot(name, 0.0f, 0.70f, 1.0f, 0.82f, count) + Shoot(name, 0.0f, 0.44f, 1.0f, 0.56f, count);
    int kinds = 0;
    for (const auto& [bin, n] : colours) kinds += n * 200 > pixels ? 1 : 0;
    EXPECT_GT(ground, pixels / 3) << "run " << run << ": the island does not show around the title";
    EXPECT_GE(kinds, 5) << "run " << run << ": one flat colour behind the title";

    Tap(*game()->menuHome->bPlay);
    ASSERT_EQ(game()->state(), Vantor::Game::States::Playing);
    StepSeconds(2.0f);
    const Vantor::Cam* rig = engine::World::Current().FindFirst<Vantor::Cam>();
    EXPECT_LT(engine::Vector3::Distance(rig->transform()->position(), rig->target->position() + rig->delta()), 0.5f);
    EXPECT_LT(
        engine::Quaternion::Angle(rig->vtCamera->transform()->localRotation(), engine::Quaternion::Euler(45, 0, 0)),
        2.0f);
    if (run == 0) Relaunch();
  }
}

}  // namespace
}  // namespace damworks_test
