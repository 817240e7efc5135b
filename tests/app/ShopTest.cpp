/*
 * Boots the whole game headless and drives its shop as a player would, by moving the beaver into
 * shop zones and injecting touches on buttons, then checks the panel, the player's powers and the
 * saved data. Boot fills the fixture's pointers from the running world, and the helpers and tests
 * work through them. Time moves only when frames are stepped, so an action is followed by enough
 * steps for its effect to show. Saved progress lives in a temporary folder that outlasts a
 * relaunch within a test, which is how persistence is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/DataManager.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/player/PowerHeld.h"
#include "src/services/AdsManager.h"
#include "src/services/HouseAdProvider.h"
#include "src/shop/MenuShop.h"
#include "src/shop/Shop.h"

namespace {

using Vantor::PowerType;

// The shop as the shipped game has it: the start scene, the first map's zones, the house network.
class ShippedShopTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running side by side from sharing
  // saves. The folder is wiped here and not in Boot, because Relaunch calls Boot again and must
  // find the progress saved earlier in the test.
  void SetUp() override {
    options.headless = true;
    options.seed = 3;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("damworks-shop-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
    Boot();
  }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(options.dataDir);
  }

  // Leaves the game past its start with a rewarded video ready, which the buying helpers rely on.
  // Each call builds a new GameRun and looks up every pointer again, as those of an earlier run
  // died with it.
  void Boot() {
    engine::Input::ReleaseAll();
    run = std::make_unique<damworks::GameRun>(options);
    ASSERT_TRUE(run->Boot());
    vt = Vantor::Quillon::VtManager::instance();
    // No chance failures: each test decides what goes wrong.
    vt->vtConfig.houseAds.loadFailureRate = 0.0f;
    vt->vtConfig.houseAds.displayFailureRate = 0.0f;
    vt->vtConfig.houseAds.fillRate = 1.0f;
    Step(3.0f);  // the network starts and loads
    auto& world = run->engine().world();
    game = world.FindFirst<Vantor::Game>();
    ASSERT_TRUE(game);
    shop = game->menuShop.Get();
    player = world.FindFirst<Vantor::Player>();
    data = world.FindFirst<Vantor::DataManager>();
    house = vt->adsManager->GetComponent<Vantor::Quillon::HouseAdProvider>();
    ASSERT_TRUE(shop && player && data && house);
    ASSERT_TRUE(vt->adsManager->IsRewardBasedVideo());
  }
  // Does nothing when no run exists, so it can be called twice. The engine quits while its objects
  // are still alive, and only then is the run destroyed.
  void Stop() {
    if (!run) return;
    run->engine().Quit();
    run.reset();
  }
  // Stands for closing and reopening the game on the same data folder. Pointers a test took before
  // this call, such as a zone or a button, are dangling afterwards and must be fetched again.
  void Relaunch() {
    Stop();
    Boot();
  }

  // Turns seconds into fixed 0.02 s frames, adding 0.5 so the cast rounds to the nearest count:
  // 0.3 s gives 15 frames even if the division lands just under 15.
  void Step(float seconds) { run->engine().StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // The HUD's shop button, then the panel's opening.
  void OpenShopFromTheHud() {
    Tap(game->menuGame->bShop.Get());
    Step(0.3f);
  }

  // Goes through the touch input instead of calling the button, so the button has to be active and
  // its centre on screen. Press and release are separated by a frame so that the UI sees both, and
  // two more frames let the click take effect.
  void Tap(engine::Button* button) {
    ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
    engine::Vector2 at;
    ASSERT_TRUE(engine::UiSystem::ScreenCentre(*button->GetComponent<engine::RectTransform>(), at));
    engine::Input::InjectTouch(7, engine::TouchPhase::Began, at);
    run->engine().StepFrames(1);
    engine::Input::InjectTouch(7, engine::TouchPhase::Ended, at);
    run->engine().StepFrames(2);
  }

  // Taps buy, then closes the advert after the given real seconds.
  void BuyWatching(engine::Button* buy, float seconds) {
    Tap(buy);
    ASSERT_TRUE(vt->adsManager->rewardedVisible());
    Step(seconds);
    Tap(house->_closeButton.Get());
    ASSERT_FALSE(vt->adsManager->rewardedVisible());
    Step(1.5f);  // the panel closes; the next video loads
  }

  // Returns the first zone of the wanted kind in the current map, or null if it has none; false
  // picks a zone that sells levels.
  Vantor::Shop* Zone(bool isPower) const {
    std::vector<Vantor::Shop*> zones;
    Vantor::LevelLoader::Current()->currentMap->GetComponentsInChildren<Vantor::Shop>(zones);
    for (Vantor::Shop* zone : zones) {
      if (zone->_isPower == isPower) return zone;
    }
    return nullptr;
  }
  void PutBeaverAt(engine::Vector3 at) {
    player->Character()->transform()->SetPosition(at + engine::Vector3{0, 0.1f, 0});
    Step(0.3f);
  }
  engine::Vector3 Respawn() const { return player->Character()->CurrentDamRespawn(); }

  Vantor::PowerHeld* Card(PowerType power) const {
    for (const auto& card : shop->_powerContainers) {
      if (card->Power() == power) return card.Get();
    }
    return nullptr;
  }
  // Searches by power because a button is reached by its card's index. Hidden cards keep their
  // place in the list, so the index stays right after a power is unlocked.
  engine::Button* CardButton(PowerType power) const {
    for (size_t i = 0; i < shop->_powerContainers.size(); ++i) {
      if (shop->_powerContainers[i]->Power() == power) return shop->unlockButton(i);
    }
    return nullptr;
  }
  std::string Label(engine::Button* button) const { return button->GetComponentInChildren<engine::Text>(true)->text(); }

  damworks::AppOptions options;
  std::unique_ptr<damworks::GameRun> run;
  Vantor::Quillon::VtManager* vt = nullptr;
  Vantor::Game* game = nullptr;
  Vantor::MenuShop* shop = nullptr;
  Vantor::Player* player = nullptr;
  Vantor::DataManager* data = nullptr;
  Vantor::Quillon::HouseAdProvider* house = nullptr;
};

TEST_F(ShippedShopTest, TheUpgradeZoneSellsTheNextLevelForAWatchedVideoAndTheLevelStays) {
  Vantor::Shop* zone = Zone(false);
  ASSERT_TRUE(zone);
  // The zone offers level 2 while the player is still at level 1, so exactly one purchase is
  // possible here.
  ASSERT_EQ(zone->_level, 2);
  EXPECT_FALSE(shop->IsOpen());
  PutBeaverAt(zone->transform()->position());
  ASSERT_TRUE(shop->IsOpen());
  ASSERT_TRUE(shop->_upgradeContainer->activeSelf());
  EXPECT_EQ(shop->_levelText->text(), "LEVEL 2");
  EXPECT_EQ(shop->_timeText->text(), "0.45s");
  EXPECT_EQ(shop->_resourceText->text(), "x2");
  for (const auto& card : shop->_powerContainers) EXPECT_FALSE(card->gameObject()->activeSelf());

  // One second is less than the reward needs, so the level must stay at 1 and the panel open for a
  // second try. The next call waits 0.2 s beyond the full length, and that one earns the level.
  BuyWatching(shop->_upgradeButton.Get(), 1.0f);  // closed early
  EXPECT_EQ(data->PlayerLevel(), 1);
  EXPECT_TRUE(shop->IsOpen());
  BuyWatching(shop->_upgradeButton.Get(), vt->vtConfig.houseAds.rewardedSeconds + 0.2f);
  EXPECT_EQ(data->PlayerLevel(), 2);
  EXPECT_FALSE(shop->IsOpen());

  // Out and in again: nothing more to sell here. Leaving closes even a panel the HUD opened.
  PutBeaverAt(Respawn());
  PutBeaverAt(zone->transform()->position());
  EXPECT_FALSE(shop->IsOpen());
  OpenShopFromTheHud();
  EXPECT_TRUE(shop->IsOpen());
  PutBeaverAt(Respawn());
  EXPECT_FALSE(shop->IsOpen());

  Relaunch();
  EXPECT_EQ(data->PlayerLevel(), 2);
  EXPECT_EQ(Zone(false)->_level, 2);
  PutBeaverAt(Zone(false)->transform()->position());
  EXPECT_FALSE(shop->IsOpen());
}

TEST_F(ShippedShopTest, ThePowerFaceUnlocksEquipsAndPagesAndPowersStayUnlocked) {
  OpenShopFromTheHud();
  ASSERT_TRUE(shop->IsOpen());
  EXPECT_FALSE(shop->_upgradeContainer->activeSelf());
  EXPECT_FLOAT_EQ(shop->ScrollRatio(), 1.0f / 5.0f);  // six cards
  EXPECT_FALSE(game->menuGame->bFly->gameObject()->activeSelf());

  BuyWatching(CardButton(PowerType::Fly), vt->vtConfig.houseAds.rewardedSeconds + 0.2f);
  EXPECT_TRUE(player->HasUnlocked(PowerType::Fly));
  EXPECT_TRUE(player->HasEquiped(PowerType::Fly));
  EXPECT_TRUE(game->menuGame->bFly->gameObject()->activeSelf());
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(vt->dataManager->GetRewardedsNb(), 1);

  OpenShopFromTheHud();
  EXPECT_FALSE(Card(PowerType::Fly)->gameObject()->activeSelf());
  // The unlocked Fly card is hidden, leaving five. The ratio is the distance between neighbouring
  // pages, one over the card count less one, so it grows from 1/5 to 1/4.
  EXPECT_FLOAT_EQ(shop->ScrollRatio(), 1.0f / 4.0f);

  // An extra power is owned: its button equips and unequips, no advert asked.
  engine::Button* gift = CardButton(PowerType::Gift);
  EXPECT_EQ(Label(gift), "EQUIP");
  shop->_scrollRect->SetHorizontalNormalizedPosition(1.0f / 4.0f * 2.0f);  // Gift's page
  Step(0.1f);
  Tap(gift);
  EXPECT_TRUE(player->HasEquiped(PowerType::Gift));
  EXPECT_EQ(Label(gift), "UNEQUIP");
  Tap(gift);
  EXPECT_TRUE(player->HasEquiped(PowerType::Empty));
  EXPECT_EQ(Label(gift), "EQUIP");
  EXPECT_EQ(vt->dataManager->GetRewardedsNb(), 1);

  // Three cards left: pages half a row apart.
  player->UnlockPower(PowerType::Rage);
  player->UnlockPower(PowerType::Quake);
  shop->UpdatePower();
  EXPECT_FLOAT_EQ(shop->ScrollRatio(), 0.5f);
  // The row was left on Gift's page, so it is put back to the start. With pages 0.5 apart, two
  // steps forward give 0.5 and 1, and two back give 0.5 and 0; each is read after 0.3 s, once the
  // scroll has settled.
  shop->_scrollRect->SetHorizontalNormalizedPosition(0.0f);
  std::vector<float> pages;
  for (int i = 0; i < 2; ++i) {
    shop->Next();
    Step(0.3f);
    pages.push_back(shop->_scrollRect->horizontalNormalizedPosition());
  }
  for (int i = 0; i < 2; ++i) {
    shop->Prev();
    Step(0.3f);
    pages.push_back(shop->_scrollRect->horizontalNormalizedPosition());
  }
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_NEAR(pages[0], 0.5f, 1e-3f);
  EXPECT_NEAR(pages[1], 1.0f, 1e-3f);
  EXPECT_NEAR(pages[2], 0.5f, 1e-3f);
  EXPECT_NEAR(pages[3], 0.0f, 1e-3f);

  Relaunch();
  for (PowerType power : {PowerType::Fly, PowerType::Rage, PowerType::Quake}) EXPECT_TRUE(player->HasUnlocked(power));
  // Nothing was equipped when the game quit, yet the Fly button is expected back, so it must not
  // depend on Fly being equipped.
  EXPECT_TRUE(game->menuGame->bFly->gameObject()->activeSelf());
  EXPECT_EQ(vt->dataManager->GetRewardedsNb(), 1);
}

}  // namespace
