/*
 * Checks how an inventory pulls in dropped tokens, counts them per kind, sends pieces to building
 * sites, and saves and restores its counts. The fixture builds one carrier at the origin with a
 * backpack pivot. Tests either drop real tokens and let frames run, or call GrabResource to skip
 * the flight. Counts change at once on a grab or delivery, while the flying pieces need further
 * frames to finish.
 */
#include <gtest/gtest.h>

#include "src/construction/ConstructionDam.h"
#include "src/construction/ConstructionFree.h"
#include "src/core/GameSaver.h"
#include "src/resources/Inventory.h"
#include "tests/resources/EconomyFixture.h"

using namespace Vantor;
using damworks_test::EconomyTest;
namespace economy = damworks_test::economy;

namespace {

class InventoryTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The setup callback makes the pivot a child of the carrier and assigns it, so the inventory
    // has its pivot and known kinds before Build returns.
    inventory = Build("Beaver", [](engine::GameObject& o) {
                  o.transform()->SetPosition({0, 0.5f, 0});
                  auto* pivot = engine::GameObject::Create("Backpack", o.transform());
                  pivot->transform()->SetLocalPosition({0, 1, -0.5f});
                  auto* inv = o.AddComponent<Inventory>();
                  inv->_backpackPivot = pivot->transform();
                  economy::KnowAllKinds(*inv);
                })->GetComponent<Inventory>();
  }

  // Makes a live token by copying the root object of the kind's template, so the template itself
  // is never used up by a test.
  Pickup* Drop(ItemType type, engine::Vector3 at) {
    auto* copy = engine::Instantiate(*economy::PickupTemplate(type)->Root(), at, engine::Quaternion::Identity());
    return copy->GetComponent<Pickup>();
  }

  // Finds the counter by kind and gives its position relative to its parent. If there is none the
  // test is marked as failed but goes on with a zero vector, which is also the position of the
  // first slot, so the recorded failure is what tells the two apart.
  engine::Vector3 SlotOf(ItemType type) const {
    for (const Resource& r : inventory->resourceDic()) {
      if (r._BlockType() == type) return r.instance()->transform()->localPosition();
    }
    ADD_FAILURE() << "no counter";
    return {};
  }

  // A kind with no counter gives false just as a hidden counter does.
  bool Shown(ItemType type) const {
    for (const Resource& r : inventory->resourceDic()) {
      if (r._BlockType() == type) return r.instance()->activeSelf();
    }
    return false;
  }

  Inventory* inventory = nullptr;
};

TEST_F(InventoryTest, ATokenIsNotPulledDuringItsFirstHalfSecond) {
  Pickup* token = Drop(ItemType::Wood, {1, 0.25f, 0});
  // 0.46 s is 23 frames, just short of the half second.
  Run(0.46f);
  EXPECT_FALSE(token->CanGrab());
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 0);
  EXPECT_FALSE(token->IsDestroyed());
  Run(0.1f);  // collectable now: pulled, flying, not yet counted
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 0);
  // 5 and then 11 more frames bring the total to 0.78 s, enough for the flight to end and the
  // token to be counted.
  Run(0.22f);
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 1);
  EXPECT_TRUE(LivePickups().empty());
}

TEST_F(InventoryTest, TheMagnetReaches3_5AndTheShockWavePull12) {
  // At a distance of about 6 the token lies outside the usual reach of 3.5 but inside the pull of
  // 12.
  Pickup* token = Drop(ItemType::Stone, {6, 0.25f, 0});
  Run(1.0f);
  // The token is old enough to be taken, so distance alone keeps the count at zero.
  EXPECT_TRUE(token->CanGrab());
  EXPECT_EQ(inventory->GetResources(ItemType::Stone), 0);
  inventory->AttractInRadius(12);
  // The collider goes off as soon as the pull starts, before the token has arrived.
  EXPECT_FALSE(token->GetComponent<engine::Collider>()->enabled());
  Run(0.3f);
  EXPECT_EQ(inventory->GetResources(ItemType::Stone), 1);
}

TEST_F(InventoryTest, AnUncollectedTokenVanishesAfter20Seconds) {
  // 30 units away keeps the token out of reach, so only its age can remove it. The two runs end at
  // 19.9 s and 20.1 s.
  Pickup* token = Drop(ItemType::Wood, {30, 0.25f, 0});
  Run(19.9f);
  EXPECT_FALSE(token->IsDestroyed());
  Run(0.2f);
  EXPECT_TRUE(LivePickups().empty());
}

TEST_F(InventoryTest, CountersKeepTheirSlotsAsKindsEmptyAndReturn) {
  inventory->GrabResource(ItemType::Wood);
  inventory->GrabResource(ItemType::Stone);
  inventory->GrabResource(ItemType::Gold);
  // Slots are stacked one unit apart in the order in which kinds were first grabbed.
  EXPECT_EQ(SlotOf(ItemType::Wood), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(SlotOf(ItemType::Stone), (engine::Vector3{0, 1, 0}));
  EXPECT_EQ(SlotOf(ItemType::Gold), (engine::Vector3{0, 2, 0}));

  auto* site = AddSite("Site", ItemType::Wood, 10, 1);
  Run(0.04f);
  inventory->DropResource(*site);
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 0);
  EXPECT_EQ(site->CurrentResources(), 1);
  // An empty counter is hidden but keeps its place, so Stone stays at height 1 and does not slide
  // down to 0.
  EXPECT_FALSE(Shown(ItemType::Wood));
  EXPECT_TRUE(Shown(ItemType::Stone));
  EXPECT_EQ(SlotOf(ItemType::Stone), (engine::Vector3{0, 1, 0}));
  inventory->DropResource(*site);  // none left
  EXPECT_EQ(site->CurrentResources(), 1);
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 0);

  inventory->GrabResource(ItemType::Wood);
  EXPECT_TRUE(Shown(ItemType::Wood));
  EXPECT_EQ(SlotOf(ItemType::Wood), (engine::Vector3{0, 0, 0}));
  // Wood is still the first entry, which shows that its old counter was reused and not added again
  // at the end.
  const Resource& wood = inventory->resourceDic().front();
  EXPECT_EQ(wood.instance()->GetComponentInChildren<engine::Text>()->text(), "1");
}

TEST_F(InventoryTest, NothingIsSentToAClosedSiteOrOneOfAnotherKind) {
  for (int i = 0; i < 5; ++i) inventory->GrabResource(ItemType::Wood);
  // Each site differs from a valid target in one way: the first is open but takes Stone, the
  // second takes Wood but is not active. Both must leave the five pieces where they are.
  auto* stoneSite = AddSite("StoneSite", ItemType::Stone, 10, 1);
  auto* closed = AddSite<ConstructionDam>("Closed", ItemType::Wood, 10, 1);
  Run(0.04f);
  ASSERT_TRUE(stoneSite->IsActive());
  ASSERT_FALSE(closed->IsActive());
  inventory->DropResource(*stoneSite);
  inventory->DropResource(*closed);
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 5);
  EXPECT_EQ(stoneSite->CurrentResources(), 0);
  EXPECT_EQ(closed->CurrentResources(), 0);
}

TEST_F(InventoryTest, ADeliveredPieceFliesToTheResourcePointAndIsGone) {
  inventory->GrabResource(ItemType::Wood);
  auto* site = AddSite("Site", ItemType::Wood, 10, 1, {4, 0, 0});
  Run(0.04f);
  // Counted after the site has been built and run for two frames, so the one extra object later on
  // is the flying piece.
  const int before = engine->world().ObjectCount();
  inventory->DropResource(*site);
  EXPECT_EQ(site->CurrentResources(), 1);  // counted before the piece lands
  EXPECT_EQ(engine->world().ObjectCount(), before + 1);
  Run(0.1f);
  // Together the two runs last 0.24 s, by which time the piece has landed and been removed.
  Run(0.14f);
  EXPECT_EQ(engine->world().ObjectCount(), before);
}

TEST_F(InventoryTest, SaveWritesEveryKindCarriedAndARestartRestoresTheCounts) {
  for (int i = 0; i < 3; ++i) inventory->GrabResource(ItemType::Wood);
  auto* site = AddSite("Site", ItemType::Wood, 10, 1);
  Run(0.04f);
  for (int i = 0; i < 3; ++i) inventory->DropResource(*site);
  inventory->SaveData();
  ASSERT_TRUE(GameSaver::data.inventory);
  // Wood was used up, yet it is still saved with a count of 0, so its slot is not lost on a
  // restart.
  ASSERT_EQ(GameSaver::data.inventory->items.size(), 1u);
  EXPECT_EQ(GameSaver::data.inventory->items[0].itemType, ItemType::Wood);
  EXPECT_EQ(GameSaver::data.inventory->items[0].Count, 0);

  // The saved list is replaced by hand to cover a normal, a zero and a negative count.
  GameSaver::data.inventory->items = {{ItemType::Stone, 4}, {ItemType::Wood, 0}, {ItemType::Gold, -3}};
  // The new inventory is built from the first one but takes its counts from the saved data: it
  // holds 4 Stone, which the first never had.
  auto* restarted = Build("Beaver2", [&](engine::GameObject& o) {
                      o.AddComponent<Inventory>(*inventory);
                    })->GetComponent<Inventory>();
  Run(0.04f);
  EXPECT_EQ(restarted->GetResources(ItemType::Stone), 4);
  // A saved count of -3 is restored as 0.
  EXPECT_EQ(restarted->GetResources(ItemType::Gold), 0);
  ASSERT_EQ(restarted->resourceDic().size(), 3u);
  // Counters follow the order of the saved list, so Stone is shown in slot 0 and the empty Wood
  // counter is hidden in slot 1.
  EXPECT_TRUE(restarted->resourceDic()[0].instance()->activeSelf());
  EXPECT_FALSE(restarted->resourceDic()[1].instance()->activeSelf());
  EXPECT_EQ(restarted->resourceDic()[1].instance()->transform()->localPosition(), (engine::Vector3{0, 1, 0}));
}

TEST_F(InventoryTest, CheatCodeAddsAThousandOfEveryKindInOrder) {
  inventory->GrabResource(ItemType::Gold);
  inventory->GetAllResourcesCheatCode();
  ASSERT_EQ(inventory->resourceDic().size(), static_cast<size_t>(ITEM_TYPE_COUNT));
  // Gold was grabbed first and keeps index 0. The missing kinds are added behind it, and its own
  // count goes from 1 to 1001.
  EXPECT_EQ(inventory->resourceDic()[0]._BlockType(), ItemType::Gold);
  EXPECT_EQ(inventory->resourceDic()[1]._BlockType(), ItemType::Wood);
  EXPECT_EQ(inventory->resourceDic()[2]._BlockType(), ItemType::Stone);
  EXPECT_EQ(inventory->GetResources(ItemType::Gold), 1001);
  EXPECT_EQ(inventory->GetResources(ItemType::Rose), 1000);
}

}  // namespace
