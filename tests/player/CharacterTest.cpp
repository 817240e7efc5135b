/*
 * Follows the beaver through healing, death, upgrades, powers and a restart. Timed rules are
 * checked by stepping to just before a deadline and then just past it, so the delays in the game
 * and the seconds here must change together. Upgrades go from a level's row to speed, skins and
 * breaking, and powers go from unlocking or equipping to accessories and HUD buttons. The restart
 * tests raise the save event and rebuild the fixture, relying on the saved data being static and
 * so outliving it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "src/core/GameSaver.h"
#include "src/resources/Breakable.h"
#include "src/resources/Pickup.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Vector3;
using Vantor::PowerType;

TEST_F(BeaverTest, PlainHealRestoresFullHealthThreeSecondsAfterTheLastHit) {
  health->Damage(4.0f);
  Seconds(2.0f);
  health->Damage(1.0f);  // restarts the wait
  // This is 4.9 s after the first hit but only 2.9 s after the second. If the second hit did not
  // restart the wait, health would be full already.
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(health->_Health(), 5.0f);
  Seconds(0.2f);
  EXPECT_TRUE(health->IsFullHP());
}

// Runs the fixture with the gradual heal. The flag is set in the constructor because gtest calls
// SetUp only afterwards.
class GradualHealTest : public BeaverTest {
 protected:
  GradualHealTest() { gradualHeal = true; }
};

// Full health is 10, so one percent is 0.1. The first step comes 2 s after a hit and the next ones
// every 0.35 s: nothing at 1.9 s, 9.1 at 2.0 s, 9.2 at 2.35 s.
TEST_F(GradualHealTest, HealsOnePercentPerStepAfterTheStartDelay) {
  health->Damage(1.0f);
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(health->_Health(), 9.0f);
  Seconds(0.2f);
  EXPECT_NEAR(health->_Health(), 9.1f, 1e-4f);
  Seconds(0.35f);
  EXPECT_NEAR(health->_Health(), 9.2f, 1e-4f);
  health->Damage(1.0f);  // a new hit restarts the first-step wait
  Seconds(1.9f);
  EXPECT_NEAR(health->_Health(), 8.2f, 1e-4f);
  Seconds(0.2f);
  EXPECT_NEAR(health->_Health(), 8.3f, 1e-4f);
  // The missing 1.7 takes 17 steps of 0.35 s, about 6 s, so 10 s is enough.
  Seconds(10.0f);
  EXPECT_TRUE(health->IsFullHP());
  EXPECT_TRUE(character->isHealing);  // only StopHeal clears it
}

TEST_F(GradualHealTest, HealerBeaversSpeedUpTheHealUntilTheLastOneLeaves) {
  Vantor::PlayerAnimal* beaverA = AddCreature("BeaverA", {3.0f, 1.0f, 0.0f}, false);
  Vantor::PlayerAnimal* beaverB = AddCreature("BeaverB", {-3.0f, 1.0f, 0.0f}, false);
  health->Damage(5.0f);
  character->BeaverHeal(*beaverA);
  character->BeaverHeal(*beaverB);
  EXPECT_EQ(character->healerCount(), 2);
  Seconds(0.51f);
  EXPECT_NEAR(health->_Health(), 5.1f, 1e-4f);  // the healer start delay, then 0.07 s steps
  Seconds(0.07f);
  EXPECT_NEAR(health->_Health(), 5.2f, 1e-4f);

  Vantor::PlayerAnimal* stranger = beaverA;  // not in the list twice
  character->StopHeal(*stranger);
  // The second call names a healer that has already left. It must not lower the count again, or
  // the one still healing would be dropped.
  character->StopHeal(*stranger);
  EXPECT_EQ(character->healerCount(), 1);
  character->StopHeal(*beaverB);
  EXPECT_EQ(character->healerCount(), 0);
  EXPECT_FLOAT_EQ(character->currentHealDelay, 0.35f);
  EXPECT_TRUE(character->isHealing);  // not full: the gradual heal starts again at once
  // Later checks are relative to this value, so they do not depend on how many fast steps ran
  // before.
  const float now = health->_Health();
  Seconds(0.45f);  // the start delay keeps the healer value of 0.5 s, the steps go back to 0.35 s
  EXPECT_FLOAT_EQ(health->_Health(), now);
  // From here the first step is due at 0.5 s and the second at 0.85 s. The checks fall at 0.45,
  // 0.55, 0.80 and 0.90 s, one on each side of both.
  Seconds(0.1f);
  EXPECT_NEAR(health->_Health(), now + 0.1f, 1e-4f);
  Seconds(0.25f);
  EXPECT_NEAR(health->_Health(), now + 0.1f, 1e-4f);
  Seconds(0.1f);
  EXPECT_NEAR(health->_Health(), now + 0.2f, 1e-4f);
}

TEST_F(BeaverTest, DeathRespawnsAtTheRespawnPointOneAndAHalfSecondsLater) {
  const Vector3 point{5.0f, 1.0f, 3.0f};
  character->SetRespawnPoint(point);
  int deaths = 0;
  health->OnDie.Subscribe([&] { ++deaths; });
  // More damage than the beaver has health: it must still count as one death. The body stays
  // kinematic until the respawn.
  health->Damage(20.0f);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(body->isKinematic());
  // Together with the next wait this brackets the 1.5 s: still dead at 1.46, alive at 1.52.
  Seconds(1.46f);
  EXPECT_TRUE(health->IsDead());
  Seconds(0.06f);
  EXPECT_FALSE(health->IsDead());
  EXPECT_TRUE(health->IsFullHP());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(Vector3::Distance(beaver->transform()->position(), point), 0.0f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(BeaverTest, ABeaverThatFellThroughTheIslandIsPutBackAtItsDamWhole) {
  const Vector3 point{5.0f, 1.0f, 3.0f};
  character->SetRespawnPoint(point);
  // The height limit lies somewhere between this -13 and the -20 below; here the beaver is simply
  // left to fall on.
  beaver->transform()->SetPosition({5.0f, -13.0f, 3.0f});  // under the island, not yet lost
  Step();
  EXPECT_LT(beaver->transform()->position().y, -13.0f);
  beaver->transform()->SetPosition({5.0f, -20.0f, 3.0f});
  body->SetVelocity({0.0f, -40.0f, 0.0f});
  Step();
  EXPECT_NEAR(Vector3::Distance(beaver->transform()->position(), point), 0.0f, 0.1f);
  // The fall speed must be dropped with the move, or the beaver would hit the dam at 40 units per
  // second. A little speed is allowed for the gravity of the step itself.
  EXPECT_GT(body->velocity().y, -1.0f);
  EXPECT_TRUE(health->IsFullHP());
}

TEST_F(BeaverTest, SetUpgradeAppliesItsRowAndLevelSkin) {
  engine::GameObject* hat = AddSkin("Hat");
  engine::GameObject* scarf = AddSkin("Scarf");
  skins->_upgradeSkins = {hat, scarf};
  struct Case {
    int level;
    float speed;
    bool hat, scarf;
  };
  // The skin for a level sits at index level - 2, so level 1 has none. Going up and then back to 1
  // also shows that the previous skin is taken off.
  for (const Case& c : {Case{2, 9.5f, true, false}, Case{3, 10.0f, false, true}, Case{1, 9.0f, false, false}}) {
    character->SetUpgrade(c.level);
    EXPECT_FLOAT_EQ(controller->Speed(), c.speed) << c.level;
    EXPECT_EQ(hat->activeSelf(), c.hat) << c.level;
    EXPECT_EQ(scarf->activeSelf(), c.scarf) << c.level;
  }
  character->SetUpgrade(7);  // no row: nothing changes
  EXPECT_FLOAT_EQ(controller->Speed(), 9.0f);
  datas->_datas.push_back({4, 10.5f, 0.38f, "0.38s", Vantor::ItemType::Gold, 2});
  character->SetUpgrade(4);  // a level past the skins shows none
  EXPECT_FALSE(hat->activeSelf());
  EXPECT_FALSE(scarf->activeSelf());
  // The animation runs at the ratio of the current speed to the 9.0 of level 1, here about 1.17.
  EXPECT_FLOAT_EQ(animator->speed(), 10.5f / 9.0f);  // the walk keeps pace
}

// Accessories of unlocked powers are worn together, while of the extra looks only the equipped one
// shows. Unlocking a power also equips it, but only the first time.
TEST_F(BeaverTest, PowersShowAccessoriesButtonsAndOneExtraLook) {
  auto* wings = AddPowerSkin("Wings", PowerType::Fly, false);
  auto* mane = AddPowerSkin("Mane", PowerType::Rage, false);
  auto* ribbon = AddPowerSkin("Ribbon", PowerType::Gift, true);
  auto* crystals = AddPowerSkin("Crystals", PowerType::Ice, true);
  skins->_powerSkins = {wings, mane};
  skins->_extraSkins = {ribbon, crystals};

  player->UnlockPower(PowerType::Fly);
  player->UnlockPower(PowerType::Rage);
  EXPECT_TRUE(wings->gameObject()->activeSelf());
  EXPECT_TRUE(mane->gameObject()->activeSelf());
  EXPECT_TRUE(player->HasEquiped(PowerType::Rage));
  EXPECT_TRUE(hud->bFly->gameObject()->activeSelf());
  EXPECT_TRUE(hud->bRage->gameObject()->activeSelf());
  EXPECT_FALSE(hud->bQuake->gameObject()->activeSelf());

  player->UnlockPower(PowerType::Gift);
  player->UnlockPower(PowerType::Ice);
  // Unlocking Ice equipped it, which took the ribbon off again.
  EXPECT_FALSE(ribbon->gameObject()->activeSelf());
  EXPECT_TRUE(crystals->gameObject()->activeSelf());
  // Equipping Empty clears the extra look only; the wings belong to an unlocked power and stay.
  player->EquipPower(PowerType::Empty);
  EXPECT_FALSE(crystals->gameObject()->activeSelf());
  EXPECT_TRUE(wings->gameObject()->activeSelf());

  player->UnlockPower(PowerType::Fly);  // twice: nothing
  EXPECT_TRUE(player->HasEquiped(PowerType::Empty));
  // With Fly, Rage, Gift and Ice from above, these two complete the six real powers.
  for (PowerType p : {PowerType::Quake, PowerType::Love}) player->UnlockPower(p);
  EXPECT_FALSE(player->HasUnlockedAllPowers());  // six real powers; Empty counts too
  player->UnlockPower(PowerType::Empty);
  EXPECT_TRUE(player->HasUnlockedAllPowers());
  hud->CheckHideShopButton();
  EXPECT_FALSE(hud->bShop->gameObject()->activeSelf());
}

TEST_F(BeaverTest, UnlockedAndEquippedPowersSurviveARestart) {
  data->SetPlayerLevel(2);
  player->UnlockPower(PowerType::Fly);
  player->UnlockPower(PowerType::Quake);
  player->EquipPower(PowerType::Fly);
  // Raising the event by hand makes the listeners write their state into GameSaver::data, as a
  // real save would.
  Vantor::GameSaver::OnBeforeSave.Raise();
  const Vantor::GameData saved = Vantor::GameSaver::data;
  ASSERT_TRUE(saved.player);
  // The equipped power is saved last. Fly was unlocked first but is equipped, so it moves behind
  // Quake; loading relies on this order to know what to equip.
  EXPECT_EQ(saved.player->powers, (std::vector<PowerType>{PowerType::Quake, PowerType::Fly}));

  // Rebuilds the whole fixture, so pointers taken before this line are dead. The members used
  // below are the new ones.
  TearDown();
  SetUp();
  EXPECT_TRUE(player->HasUnlocked(PowerType::Quake));
  EXPECT_TRUE(player->HasEquiped(PowerType::Fly));
  EXPECT_TRUE(hud->bQuake->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(controller->Speed(), 9.5f);
}

// The beaver wears one extra look; the shop equips extras without unlocking them.
class ExtraLookTest : public BeaverTest {
 protected:
  // Runs as part of the fixture's setup, so the restart gets a new ribbon and the member points at
  // the one now in the scene.
  void Dress() override {
    ribbon = AddPowerSkin("Ribbon", PowerType::Gift, true);
    skins->_extraSkins = {ribbon};
  }
  Vantor::PowerHeld* ribbon = nullptr;
};

TEST_F(ExtraLookTest, AWornExtraLookIsWornAgainAfterARestartWithoutBeingUnlocked) {
  player->UnlockPower(PowerType::Fly);
  player->EquipPower(PowerType::Gift);
  Vantor::GameSaver::OnBeforeSave.Raise();
  ASSERT_TRUE(Vantor::GameSaver::data.player);
  // Gift is in the list only because it is worn. After loading it must be equipped again without
  // counting as unlocked, unlike Fly.
  EXPECT_EQ(Vantor::GameSaver::data.player->powers, (std::vector<PowerType>{PowerType::Fly, PowerType::Gift}));

  TearDown();
  SetUp();
  EXPECT_TRUE(player->HasEquiped(PowerType::Gift));
  EXPECT_TRUE(ribbon->gameObject()->activeSelf());
  EXPECT_TRUE(player->HasUnlocked(PowerType::Fly));
  EXPECT_FALSE(player->HasUnlocked(PowerType::Gift));
}

// Each level's row names an item and a multiplier, and a break yields 3 times that multiplier.
// Applying a level also applies the rows below it, with the last row for an item deciding.
TEST_F(BeaverTest, SetUpgradeGivesEveryKindNamedUpToTheLevelItsLastRowsYield) {
  // Two sturdy breakables within the shock radius, of wood and of stone.
  std::vector<std::shared_ptr<engine::Prefab>> tokens;
  // Builds a pickup template and a breakable that drops it, and keeps the template in tokens so
  // that it lives as long as the test.
  auto kind = [&](const char* name, Vantor::ItemType type, engine::Vector3 at) {
    auto token = std::make_shared<engine::Prefab>(std::string("Test/") + name);
    engine::GameObject* t = engine::GameObject::CreateIn(token->scene(), name);
    t->SetTag("Pickup");
    t->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    t->AddComponent<engine::Rigidbody>();
    t->AddComponent<Vantor::Pickup>()->_prefab_inventory = type;
    tokens.push_back(token);
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag("Breakable");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    auto* b = go->AddComponent<Vantor::Breakable>();
    // Enough health that the three breaks below do not use it up.
    b->_health = 1000.0f;
    b->_pickup = token;
    world.Resume(go);
    return b;
  };
  Vantor::Breakable* tree = kind("Tree", Vantor::ItemType::Wood, {3.0f, 0.5f, 0.0f});
  Vantor::Breakable* rock = kind("Rock", Vantor::ItemType::Stone, {-3.0f, 0.5f, 0.0f});
  Step();
  struct Case {
    int level;
    int wood, stone;  // pickups per break: 3 times the multiplier
  };
  // The levels go down on purpose. At level 1 wood drops back to 3 * 1, while stone keeps the 3 *
  // 2 it was given before.
  for (const Case& c : {Case{3, 6, 6}, Case{2, 6, 6}, Case{1, 3, 6}}) {
    character->SetUpgrade(c.level);
    EXPECT_FLOAT_EQ(breaker->BreakRate(), datas->GetLevelData(c.level)->breakRate);
    breaker->BreakInRadius(10.0f);
    EXPECT_EQ(tree->PickupCount(), c.wood) << c.level;
    EXPECT_EQ(rock->PickupCount(), c.stone) << c.level;  // a lower level names no stone: it stays
  }
}
