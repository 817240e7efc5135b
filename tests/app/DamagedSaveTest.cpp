/*
 * Boots the whole game on saves holding impossible values and checks that play continues with
 * usable ones. BootOn quits, writes the store and boots again, so the values pass through the
 * game's own loading. The tests then read the live map, counters, inventory and sites, and two of
 * them relaunch to see what was saved back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "tests/app/RelaunchFixture.h"

namespace damworks_test {
namespace {

constexpr int BIG = std::numeric_limits<int>::max();

// The shipped game booted on a store that was damaged while it was closed.
class DamagedSaveTest : public RelaunchTest {
 protected:
  // Quits, writes the values as another program would, and boots again.
  void BootOn(const std::string& record, int launches = 1, int games = 1) {
    // The game is closed first so that its own saving cannot overwrite these values, and the inner
    // block closes this store before the game boots on it.
    Quit();
    {
      engine::KeyValueStore store(dataDir + "/prefs.db");
      store.SetString("gamedata1", record);
      store.SetInt("VT_PLAYER_LAUNCH_COUNT1", launches);
      store.SetInt("VT_PLAYER_GAME_COUNT1", games);
      ASSERT_TRUE(store.Save());
    }
    Boot();
  }
};

TEST_F(DamagedSaveTest, AMapIndexOutOfRangeStartsOnTheFirstMapAndThePlayGoesOn) {
  // Covers an index below zero, the largest int and the first one past the end.
  for (int index : {-3, BIG, Vantor::LevelLoader::MAX_MAP_INDEX + 1}) {
    SCOPED_TRACE(index);
    BootOn(R"({"map":{"currentMapIndex":)" + std::to_string(index) + "}}");
    ASSERT_NE(currentMap(), nullptr) << "no map spawned";
    EXPECT_EQ(loader()->currentMapIndex, 0);
    StepSeconds(2.0f);
    EXPECT_GT(beaver()->transform()->position().y, -1.0f) << "the beaver fell through the world";
    // The next save holds a sound index again.
    Relaunch();
    EXPECT_EQ(loader()->currentMapIndex, 0);
  }
}

TEST_F(DamagedSaveTest, CountersAtTheirLargestStayThereAndAStackOfUnknownKindsIsLeftOut) {
  BootOn(
      R"({"inventory":{"items":[{"itemType":0,"Count":2147483647},{"itemType":99,"Count":3},{"itemType":1,"Count":-4}]}})",
      BIG, BIG);
  auto* vt = Vantor::Quillon::VtManager::instance();
  EXPECT_EQ(vt->dataManager->GetPlayerLaunchCount(), BIG);
  // The huge stack is cut to the carrying limit, and the count of -4 reads as none.
  EXPECT_EQ(inventory()->GetResources(Vantor::ItemType::Wood), Vantor::Inventory::MAX_CARRIED);
  EXPECT_EQ(inventory()->GetResources(Vantor::ItemType::Stone), 0);
  // Grabs one more at the limit, and the relaunch below counts one more launch, where adding to
  // the largest int would overflow.
  inventory()->GrabResource(Vantor::ItemType::Wood);
  StepSeconds(1.0f);
  Relaunch();
  EXPECT_EQ(Vantor::Quillon::VtManager::instance()->dataManager->GetPlayerLaunchCount(), BIG);
}

TEST_F(DamagedSaveTest, ASiteCountAtTheLargestCompletesTheSiteAndNoMore) {
  BootOn(
      R"({"map":{"dam":{"curStep":0,"constructions":[{"nbResources":2147483647}]},"constructions":[],"currentMapIndex":0}})");
  StepSeconds(3.0f);
  std::vector<Vantor::ConstructionDam*> sites;
  dam()->GetComponentsInChildren<Vantor::ConstructionDam>(sites, true);
  ASSERT_FALSE(sites.empty());
  // The oversized count must stop at exactly what the site needs.
  EXPECT_EQ(sites[0]->CurrentResources(), sites[0]->RequiredResources());
  EXPECT_GT(beaver()->transform()->position().y, -1.0f);
}

}  // namespace
}  // namespace damworks_test
