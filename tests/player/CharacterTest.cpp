#include <gtest/gtest.h>

#include "src/core/GameSaver.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using Vantor::PowerType;
using engine::Vector3;

TEST_F(BeaverTest, PlainHealRestoresFullHealthThreeSecondsAfterTheLastHit) {
  health->Damage(4.0f);
  Seconds(2.0f);
  health->Damage(1.0f);  // restarts the wait
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(health->_Health(), 5.0f);
  Seconds(0.2f);
  EXPECT_TRUE(health->IsFullHP());
}

class GradualHealTest : public BeaverTest {
 protected:
  GradualHealTest() { gradualHeal = true; }
};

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
  character->StopHeal(*stranger);
  EXPECT_EQ(character->healerCount(), 1);
  character->StopHeal(*beaverB);
  EXPECT_EQ(character->healerCount(), 0);
  EXPECT_FLOAT_EQ(character->currentHealDelay, 0.35f);
  EXPECT_TRUE(character->isHealing);  // not full: the gradual heal starts again at once
  const float now = health->_Health();
  Seconds(0.45f);  // the start delay keeps the healer value of 0.5 s, the steps go back to 0.35 s
  EXPECT_FLOAT_EQ(health->_Health(), now);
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
  health->Damage(20.0f);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(body->isKinematic());
  Seconds(1.46f);
  EXPECT_TRUE(health->IsDead());
  Seconds(0.06f);
  EXPECT_FALSE(health->IsDead());
  EXPECT_TRUE(health->IsFullHP());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(Vector3::Distance(beaver->transform()->position(), point), 0.0f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Idle");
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
  EXPECT_FLOAT_EQ(animator->speed(), 10.5f / 9.0f);  // the walk keeps pace
}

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
  EXPECT_FALSE(ribbon->gameObject()->activeSelf());
  EXPECT_TRUE(crystals->gameObject()->activeSelf());
  player->EquipPower(PowerType::Empty);
  EXPECT_FALSE(crystals->gameObject()->activeSelf());
  EXPECT_TRUE(wings->gameObject()->activeSelf());

  player->UnlockPower(PowerType::Fly);  // twice: nothing
  EXPECT_TRUE(player->HasEquiped(PowerType::Empty));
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
  Vantor::GameSaver::OnBeforeSave.Raise();
  const Vantor::GameData saved = Vantor::GameSaver::data;
  ASSERT_TRUE(saved.player);
  EXPECT_EQ(saved.player->powers, (std::vector<PowerType>{PowerType::Quake, PowerType::Fly}));

  TearDown();
  SetUp();
  EXPECT_TRUE(player->HasUnlocked(PowerType::Quake));
  EXPECT_TRUE(player->HasEquiped(PowerType::Fly));
  EXPECT_TRUE(hud->bQuake->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(controller->Speed(), 9.5f);
}
