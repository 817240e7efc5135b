#include <gtest/gtest.h>

#include <array>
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
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/services/AdsManager.h"
#include "src/services/HouseAdProvider.h"
#include "src/shop/MenuShop.h"
#include "src/shop/Shop.h"
#include "src/ui/UnlockCanvas.h"

namespace {

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;

  // Mean colour (0..1 per channel) of a box given in fractions of the picture, from the top.
  std::array<float, 3> Mean(float x0, float y0, float x1, float y1) const {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
      // Rows are read bottom-up.
      const int row = height - 1 - y;
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0;
        ++n;
      }
    }
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
  }
  float Brightness(float x0, float y0, float x1, float y1) const {
    const auto m = Mean(x0, y0, x1, y1);
    return (m[0] + m[1] + m[2]) / 3.0f;
  }
};

// The shop and the house adverts drawn as the shipped game draws them, offscreen.
class ShopScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::ReleaseAll();
    options.screenshot = "offscreen";
    options.seed = 3;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("damworks-shop-screens-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    run = std::make_unique<damworks::GameRun>(options);
    ASSERT_TRUE(run->Boot());
    // Software drawing is slow: only the frames shot are drawn.
    engine::RenderSystem::Current()->SetDrawing(false);
    vt = Vantor::Quillon::VtManager::instance();
    vt->vtConfig.houseAds.loadFailureRate = 0.0f;
    vt->vtConfig.houseAds.displayFailureRate = 0.0f;
    vt->vtConfig.houseAds.fillRate = 1.0f;
    Step(3.0f);
    game = run->engine().world().FindFirst<Vantor::Game>();
    house = vt->adsManager->GetComponent<Vantor::Quillon::HouseAdProvider>();
    ASSERT_TRUE(game && house);
  }
  void TearDown() override {
    run->engine().Quit();
    run.reset();
    std::filesystem::remove_all(options.dataDir);
  }

  void Step(float seconds) { run->engine().StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
  void Tap(engine::Button* button) {
    ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
    engine::Vector2 at;
    ASSERT_TRUE(engine::UiSystem::ScreenCentre(*button->GetComponent<engine::RectTransform>(), at));
    engine::Input::InjectTouch(7, engine::TouchPhase::Began, at);
    run->engine().StepFrames(1);
    engine::Input::InjectTouch(7, engine::TouchPhase::Ended, at);
    run->engine().StepFrames(2);
  }
  Picture Shoot(const std::string& name) {
    engine::RenderSystem::Current()->SetDrawing(true);
    run->engine().StepFrames(1);
    engine::RenderSystem::Current()->SetDrawing(false);
    Picture shot;
    EXPECT_TRUE(engine::RenderSystem::Current()->ReadPixels(shot.rgba, shot.width, shot.height));
    engine::Screenshot::WritePng(std::string(DAMWORKS_BINARY_DIR) + "/" + name, shot.rgba, shot.width, shot.height);
    return shot;
  }

  damworks::AppOptions options;
  std::unique_ptr<damworks::GameRun> run;
  Vantor::Quillon::VtManager* vt = nullptr;
  Vantor::Game* game = nullptr;
  Vantor::Quillon::HouseAdProvider* house = nullptr;
};

TEST_F(ShopScreensTest, TheBannerBothShopFacesAndARewardedVideoWithItsCountdown) {
  const Picture hud = Shoot("shop-hud-banner.png");
  // The island fills the screen: the shop's preview camera draws only into its own picture.
  const auto island = hud.Mean(0.1f, 0.5f, 0.9f, 0.6f);
  EXPECT_GT(island[1], island[0] + 0.2f);
  // The banner: a yellow strip along the bottom edge, under the island's green.
  const auto strip = hud.Mean(0.1f, 0.955f, 0.9f, 0.99f);
  EXPECT_GT(strip[0], 0.8f);
  EXPECT_GT(strip[1], 0.6f);
  EXPECT_LT(strip[2], 0.3f);

  Tap(game->menuGame->bShop.Get());
  Step(0.3f);
  const Picture powers = Shoot("shop-powers.png");
  // The dark panel over the middle, the first power card (Fly's blue) in it.
  EXPECT_LT(powers.Brightness(0.06f, 0.3f, 0.1f, 0.7f), 0.35f);
  const auto card = powers.Mean(0.3f, 0.45f, 0.7f, 0.55f);
  EXPECT_GT(card[2], card[0] + 0.2f);

  Tap(game->menuShop->unlockButton(0));
  ASSERT_TRUE(vt->adsManager->rewardedVisible());
  Step(1.0f);
  ASSERT_NE(house->_countdown->text().find("REWARD IN"), std::string::npos);
  const Picture advert = Shoot("advert-rewarded.png");
  // A full-screen card hides the game: nothing of the island's green is left at the edges.
  const auto edge = advert.Mean(0.0f, 0.3f, 0.04f, 0.7f);
  EXPECT_LT(edge[1], 0.3f);
  Step(vt->vtConfig.houseAds.rewardedSeconds);
  EXPECT_EQ(house->_countdown->text(), "REWARD EARNED!");
  Tap(house->_closeButton.Get());
  Step(1.0f);

  Vantor::Player* player = run->engine().world().FindFirst<Vantor::Player>();
  std::vector<Vantor::Shop*> zones;
  Vantor::LevelLoader::Current()->currentMap->GetComponentsInChildren<Vantor::Shop>(zones);
  ASSERT_FALSE(zones.empty());
  // The kiosk seen from just outside its pad, then walked into.
  const engine::Vector3 kiosk = zones[0]->transform()->position();
  player->Character()->transform()->SetPosition(kiosk + engine::Vector3{0, 0.1f, -4.0f});
  Step(1.5f);
  EXPECT_FALSE(game->menuShop->IsOpen());
  Shoot("shop-zone.png");
  player->Character()->transform()->SetPosition(kiosk + engine::Vector3{0, 0.1f, 0});
  Step(0.5f);
  ASSERT_TRUE(game->menuShop->IsOpen());
  const Picture upgrade = Shoot("shop-upgrade.png");
  // The upgrade card: the level in gold near its top.
  const auto title = upgrade.Mean(0.35f, 0.33f, 0.65f, 0.37f);
  EXPECT_GT(title[0], title[2] + 0.1f);
}

TEST_F(ShopScreensTest, TheUnlockOfferAtASiteIsUsableOnceAVideoIsReady) {
  Vantor::Player* player = run->engine().world().FindFirst<Vantor::Player>();
  std::vector<Vantor::Construction*> sites;
  Vantor::LevelLoader::Current()->currentMap->_dam->GetComponentsInChildren<Vantor::Construction>(sites);
  ASSERT_FALSE(sites.empty());
  Vantor::Construction* site = sites.front();
  const engine::Vector3 zone = site->_circleZone->transform()->position();
  player->Character()->transform()->SetPosition(zone + engine::Vector3{0, 0.1f, -2.5f});
  // The first map's sites need fewer than the offer's shortfall, so it is shown as a bigger
  // site would show it once the beaver has emptied its load there.
  Vantor::UnlockCanvas* offer = Vantor::UnlockCanvas::Instance();
  ASSERT_TRUE(offer);
  offer->DisplayUnlock(*site, zone);
  Step(1.0f);
  EXPECT_TRUE(offer->unlockButton()->interactable());
  const Picture shot = Shoot("unlock-offer.png");
  // The offer's dark panel floats over the green bank.
  EXPECT_LT(shot.Brightness(0.34f, 0.38f, 0.36f, 0.46f), 0.4f);
}

}  // namespace
