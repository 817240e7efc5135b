#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "src/creatures/Health.h"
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

  // Pixels of a box (fractions of the picture, y from the top) that pass a colour test.
  int Shoot(const std::string& name, float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& match) {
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

bool BarGreen(int r, int g, int b) { return g > 150 && r < 130 && b > 85 && b < 130; }  // not the grass, nor its shadows
bool GrottoRock(int r, int g, int b) { return r > 80 && r < 140 && g > 50 && g < 100 && b > 40 && b < 90 && r > g + 15; }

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

}  // namespace
}  // namespace damworks_test
