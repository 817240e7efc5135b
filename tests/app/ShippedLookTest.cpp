// The shipped game's look on coarse, robust properties of real frames: the start view of the
// first map, the beaver swimming, an Ice map and a Volcano map's lava, with the beaver and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace {

// One picture read back from the renderer, four bytes a pixel, with helpers to judge regions of
// it.
struct Frame {
  std::vector<uint8_t> rgba;  // rows bottom first, as screen points count
  int width = 0;
  int height = 0;

  const uint8_t* At(int x, int y) const {
    // In a frame 100 wide, pixel (2, 3) starts at byte (3 * 100 + 2) * 4 = 1208. There is no
    // bounds check, so callers must stay inside the frame; Share does so by clamping.
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  // The weights add up to 1, so the result runs from 0 for black to 1 for white; pure green gives
  // 0.59.
  static float Luma(const uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f; }

  // Share of pixels in a box of screen pixels (clamped to the frame) for which test holds.
  template <class Test>
  float Share(int x0, int y0, int x1, int y1, Test test) const {
    // The upper edges are exclusive. A box wholly outside the frame becomes empty and yields 0,
    // which fails the checks that ask for a minimum share.
    x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
    int hits = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x, ++n) hits += test(At(x, y)) ? 1 : 0;
    }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
  }
};

// Reads whatever was drawn last, so the caller must step the game after moving anything.
Frame Shoot(const std::string& name) {
  Frame f;
  EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(f.rgba, f.width, f.height));
  engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + name, f.rgba, f.width, f.height);
  return f;
}

bool PureWhite(const uint8_t* p) { return p[0] >= 254 && p[1] >= 254 && p[2] >= 254; }
// Blue must lead red by more than 40 and may trail green by at most 20. (60, 150, 140) passes,
// while a sandy (200, 180, 130) fails on the first condition.
bool WaterColoured(const uint8_t* p) { return p[2] > p[0] + 40 && p[2] + 20 >= p[1]; }

// The checks every shipped view must pass: the 3D view between the advert banner's strip and the
// HUD's top buttons has hardly any pure white, the river in front of the beaver is water-coloured,
// and the nearest open site's count stands out from the ground it sits on.
void ExpectReadableView(const Frame& f, Vantor::Map& map, engine::Vector3 beaver) {
  // A failed ASSERT leaves only this function; the calling test carries on with its next view.
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  // Multiplying before dividing keeps the integer arithmetic exact enough: a frame 1000 high is
  // checked from row 70 up to row 780.
  EXPECT_LT(f.Share(0, f.height * 7 / 100, f.width, f.height * 78 / 100, PureWhite), 0.03f)
      << "pure white in the 3D view";

  const engine::Transform* river = map.transform()->Find("Land/RiverPiece");
  ASSERT_NE(river, nullptr);
  // The beaver's x with the river's own height and z gives the stretch of river straight ahead of
  // the beaver.
  const engine::Vector3 r = camera->WorldToScreenPoint({beaver.x, river->position().y, river->position().z});
  // The box scales with the picture's width: at 1000 pixels half is 50, so 100 by 50 pixels are
  // sampled.
  const int rx = static_cast<int>(r.x), ry = static_cast<int>(r.y), half = f.width / 20;
  EXPECT_GT(f.Share(rx - half, ry - half / 2, rx + half, ry + half / 2, WaterColoured), 0.7f)
      << "the river at screen (" << rx << ", " << ry << ") is not water-coloured";

  const engine::Text* count = nullptr;
  float nearest = 1e9f;
  std::vector<Vantor::Construction*> sites;
  map.gameObject()->GetComponentsInChildren(sites);
  for (auto* site : sites) {
    engine::Text* text = site->_resourcesText.Get();
    // A site without a visible count is not open, so it must not be chosen even if it is the
    // nearest.
    if (!text || !text->gameObject()->activeInHierarchy()) continue;
    const float d = (text->transform()->position() - beaver).Magnitude();
    if (d < nearest) nearest = d, count = text;
  }
  ASSERT_NE(count, nullptr) << "no open site shows a count";
  EXPECT_NE(count->text().find('/'), std::string::npos) << "the site shows \"" << count->text() << "\"";
  const engine::Vector3 c = camera->WorldToScreenPoint(count->transform()->position());
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y), w = f.width / 12, h = f.width / 30;
  // The loop below reads pixels through At without clamping, so the whole box has to lie inside
  // the frame. This also keeps it from being cut down to a misleading part.
  ASSERT_TRUE(cx > w && cx < f.width - w && cy > h && cy < f.height - h) << "the count is off screen";
  std::vector<float> lumas;
  for (int y = cy - h; y < cy + h; ++y) {
    for (int x = cx - w; x < cx + w; ++x) lumas.push_back(Frame::Luma(f.At(x, y)));
  }
  // Finds the median without a full sort. The digits cover less than half of the box, so the
  // middle value belongs to the ground behind them.
  std::nth_element(lumas.begin(), lumas.begin() + lumas.size() / 2, lumas.end());
  const float ground = lumas[lumas.size() / 2];
  // Both lighter and darker pixels count. With a ground of 0.5, those below 0.15 or above 0.85
  // stand out.
  const float standsOut = f.Share(cx - w, cy - h, cx + w, cy + h,
                                  [ground](const uint8_t* p) { return std::abs(Frame::Luma(p) - ground) > 0.35f; });
  EXPECT_GT(standsOut, 0.04f) << "the site count does not stand out from its ground (luma " << ground << ")";
}

// Prepares only the options and an empty data directory; the test creates the run itself as a
// local, so it is gone before TearDown deletes the directory.
class ShippedLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input state is shared by the whole process, so touches left by an earlier test are released
    // first.
    engine::Input::ReleaseAll();
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("damworks-look-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    options.screenshot = "offscreen";
  }
  void TearDown() override { std::filesystem::remove_all(options.dataDir); }
  damworks::AppOptions options;
};

// One run passes through four views in turn, and their order matters: each moves the same beaver
// on from where the previous one left it.
TEST_F(ShippedLook, StartViewSwimIceMapAndLavaShowWaterUnclippedGroundReadableCountsAndGlow) {
  damworks::GameRun run(options);
  ASSERT_TRUE(run.Boot());
  run.engine().RunForGameSeconds(2.0f);
  Vantor::LevelLoader* loader = Vantor::LevelLoader::Current();
  ASSERT_TRUE(loader && loader->currentMap);
  Vantor::Character* beaver = run.engine().world().FindFirst<Vantor::Player>()->Character();
  ASSERT_NE(beaver, nullptr);
  {
    SCOPED_TRACE("start view");
    ExpectReadableView(Shoot("look-start.png"), *loader->currentMap, beaver->transform()->position());
  }
  {
    // Dropped into the river, the beaver swims in water, not in sand.
    SCOPED_TRACE("swimming");
    const engine::Transform* river = loader->currentMap->transform()->Find("Land/RiverPiece");
    ASSERT_NE(river, nullptr);
    const engine::Vector3 start = beaver->transform()->position();
    // Set half a unit above the surface, so that it falls in and begins to swim by itself.
    beaver->transform()->SetPosition({start.x, river->position().y + 0.5f, river->position().z});
    run.engine().RunForGameSeconds(1.5f);
    auto* swim = beaver->GetComponent<Vantor::SwimBehaviour>();
    ASSERT_NE(swim, nullptr);
    EXPECT_TRUE(swim->IsSwimming());
    const Frame f = Shoot("look-swim.png");
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(beaver->transform()->position());
    const int half = f.width / 6;
    // At a width of 1000 the box is 332 by 110 pixels. The share asked for is lower than in the
    // river check because the beaver fills part of it.
    EXPECT_GT(f.Share(static_cast<int>(at.x) - half, static_cast<int>(at.y) - half / 3, static_cast<int>(at.x) + half,
                      static_cast<int>(at.y) + half / 3, WaterColoured),
              0.4f)
        << "the water round the swimming beaver";
    // Back to the start, because the Ice view works out the beaver's place from its current
    // position.
    beaver->transform()->SetPosition(start);
    run.engine().RunForGameSeconds(1.0f);
  }

  // An Ice map beside the chain, its first step opened and its weather on, the beaver carried over.
  auto ice = engine::Resources::Load<engine::Prefab>("Maps/Ice/Map0");
  ASSERT_TRUE(ice);
  engine::GameObject* copy = engine::Instantiate(*ice->Root(), {400, 0, 0}, engine::Quaternion::Identity());
  auto* map = copy->GetComponent<Vantor::Map>();
  ASSERT_TRUE(map && map->_dam);
  // The level loader does not manage this copy, so its dam is started by hand; without an open
  // site no count would show and the readability check would stop.
  map->_dam->PlayFirstStep();
  copy->GetComponent<engine::Atmosphere>()->Apply();
  // Adding the distance between the two maps keeps the beaver at the same spot relative to its
  // map.
  const engine::Vector3 offset = map->transform()->position() - loader->currentMap->transform()->position();
  beaver->transform()->SetPosition(beaver->transform()->position() + offset);
  // Gives the camera time to follow the jump before the picture is taken.
  run.engine().RunForGameSeconds(1.0f);
  {
    SCOPED_TRACE("Ice map");
    ExpectReadableView(Shoot("look-ice.png"), *map, beaver->transform()->position());
  }

  // A Volcano map further along: its lava walls glow orange, not a dull band.
  auto volcano = engine::Resources::Load<engine::Prefab>("Maps/Volcano/Map0");
  ASSERT_TRUE(volcano);
  // Placed at 800, clear of the Ice copy at 400, which is still in the world.
  engine::GameObject* hot = engine::Instantiate(*volcano->Root(), {800, 0, 0}, engine::Quaternion::Identity());
  const engine::Transform* wall = hot->transform()->Find("LavaWalls/Walls/LavaWall");
  ASSERT_NE(wall, nullptr);
  hot->GetComponent<engine::Atmosphere>()->Apply();
  // In front of the wall and a little below its centre, so the camera following the beaver has the
  // lava in view.
  beaver->transform()->SetPosition(wall->position() + engine::Vector3{0, -1.5f, -6.0f});
  run.engine().RunForGameSeconds(1.0f);
  {
    SCOPED_TRACE("lava");
    const Frame f = Shoot("look-lava.png");
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(wall->position());
    const int half = f.width / 8;
    // Strong red, middling green and little blue make orange: (250, 130, 40) passes, white fails
    // on blue and a dull dark red fails on red.
    const auto glowing = [](const uint8_t* p) { return p[0] > 200 && p[1] > 60 && p[1] < 200 && p[2] < 110; };
    // The box is wide and low like the wall: 250 by 62 pixels at a width of 1000.
    EXPECT_GT(f.Share(static_cast<int>(at.x) - half, static_cast<int>(at.y) - half / 4, static_cast<int>(at.x) + half,
                      static_cast<int>(at.y) + half / 4, glowing),
              0.5f)
        << "the lava wall at screen (" << at.x << ", " << at.y << ")";
  }
}

}  // namespace
