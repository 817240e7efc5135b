/*
 * Follows a creature's health through damage, death, healing and respawn, then through a hitbox
 * that deals damage and a bar that shows it. The fixture counts the damage, death and update
 * events, so the tests can tell which calls raise which event and how often. The creature has 10
 * health, and the expected numbers follow from that. The later tests let time pass, since
 * shrinking, respawning, rearming and the bar's animation take several frames.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Slider.h"
#include "src/creatures/AttackBehaviour.h"
#include "src/creatures/HealthBar.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;

class HealthTest : public BeaverTest {
 protected:
  void SetUp() override {
    BeaverTest::SetUp();
    creature = AddCreature("Duck", {20.0f, 1.0f, 0.0f}, true);
    hp = creature->_Health();
    hp->OnDamage.Subscribe([this] { ++damages; });
    hp->OnDie.Subscribe([this] { ++deaths; });
    hp->OnUpdateHealth.Subscribe([this] { ++updates; });
  }
  Vantor::PlayerAnimal* creature = nullptr;
  Vantor::Health* hp = nullptr;
  // Damage raises the first counter and death the second; resetting and healing raise the third
  // and leave damages alone.
  int damages = 0, deaths = 0, updates = 0;
};

TEST_F(HealthTest, DeathClampsToZeroOnceAndLaterHitsAreIgnored) {
  // Four hits of 3 take 10 to 7, 4, 1 and then 0, not -2.
  for (int i = 0; i < 4; ++i) hp->Damage(3.0f);
  EXPECT_EQ(damages, 4);
  EXPECT_FLOAT_EQ(hp->_Health(), 0.0f);
  EXPECT_TRUE(hp->IsDead());
  EXPECT_EQ(deaths, 1);
  hp->Damage(3.0f);
  EXPECT_EQ(damages, 4);
  EXPECT_EQ(deaths, 1);
  hp->ResetHealth();
  EXPECT_TRUE(hp->IsFullHP());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(damages, 4);
}

TEST_F(HealthTest, StepHealAddsAFractionNeverPastFullAndRevives) {
  hp->Damage(0.05f);
  // The argument is a fraction of full health, so this adds 0.1 to 9.95 and is cut off at 10.
  // Below, the same step lifts a dead creature from 0 to 0.1, which is enough to revive it.
  hp->StepHeal(0.01f);
  EXPECT_FLOAT_EQ(hp->_Health(), 10.0f);
  EXPECT_TRUE(hp->IsFullHP());
  hp->Damage(20.0f);
  hp->StepHeal(0.01f);
  EXPECT_FALSE(hp->IsDead());
  EXPECT_FLOAT_EQ(hp->_Health(), 0.1f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(updates, 2);
}

TEST_F(HealthTest, DamageSubscriberRunsBeforeTheDeathTest) {
  // A hit of 15 would kill a creature with 10 health. The added 100 arrives before the death
  // check, so a subscriber can still save it.
  hp->OnDamage.Subscribe([this] { hp->_health += 100.0f; });
  hp->Damage(15.0f);
  EXPECT_FALSE(hp->IsDead());
}

TEST_F(HealthTest, DeadAnimalShrinksAndRespawnsAtItsSpawnPoint) {
  creature->_respawnRate = 30.0f;
  engine::GameObject* point = engine::GameObject::Create("Spawn");
  point->transform()->SetPosition({25.0f, 1.0f, 5.0f});
  creature->SetSpawnPoint(point->transform());
  hp->Damage(20.0f);
  EXPECT_FALSE(creature->enabled());
  Seconds(1.3f);
  EXPECT_NEAR(creature->transform()->localScale().x, 0.0f, 1e-4f);
  // 30.9 s after the death it is still dead, and at 31.1 s it is back: about one second passes on
  // top of the 30 s respawn rate.
  Seconds(29.6f);
  EXPECT_TRUE(hp->IsDead());
  Seconds(0.2f);
  EXPECT_FALSE(hp->IsDead());
  EXPECT_TRUE(creature->enabled());
  EXPECT_NEAR(engine::Vector3::Distance(creature->transform()->position(), {25.0f, 1.0f, 5.0f}), 0.0f, 0.2f);
  // The creature is alive before it has its full size back; this leaves time for it to grow.
  Seconds(0.3f);
  EXPECT_NEAR(creature->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(HealthTest, HitboxHurtsOnlyItsSideAndRearmsAfterItsRate) {
  engine::GameObject* box = engine::GameObject::Create("Hitbox");
  box->transform()->SetPosition({40.0f, 1.0f, 0.0f});
  auto* trigger = box->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetSize({2.0f, 2.0f, 2.0f});
  box->AddComponent<Vantor::AttackBehaviour>();
  Vantor::Health* friendHp = AddCreature("Moose", {30.0f, 1.0f, 0.0f}, false)->_Health();
  // Moves a creature and steps twice so that the trigger notices it entering or leaving.
  auto place = [&](engine::Component* c, float x) {
    c->transform()->SetPosition({x, 1.0f, 0.0f});
    Step(2);
  };
  place(friendHp, 40.0f);
  EXPECT_TRUE(friendHp->IsFullHP());
  place(hp, 40.0f);
  EXPECT_FLOAT_EQ(hp->_Health(), 9.0f);
  // A hit switches the hitbox's own collider off, which is what disarms it.
  EXPECT_FALSE(trigger->enabled());
  place(hp, 45.0f);
  place(hp, 40.0f);  // disarmed: no second hit
  EXPECT_FLOAT_EQ(hp->_Health(), 9.0f);
  // The duck waits outside while the hitbox rearms, so the next placement is a fresh entry.
  place(hp, 45.0f);
  Seconds(1.0f);
  EXPECT_TRUE(trigger->enabled());
  place(hp, 40.0f);
  EXPECT_FLOAT_EQ(hp->_Health(), 8.0f);
}

TEST_F(HealthTest, HiddenBarPopsInWhileItsSliderSlides) {
  engine::GameObject* barObject = engine::GameObject::Create("Bar");
  engine::World& world = engine->world();
  world.Suspend();
  auto* slider = engine::GameObject::Create("Slider", barObject->transform())->AddComponent<engine::Slider>();
  slider->SetValue(1.0f);
  auto* bar = barObject->AddComponent<Vantor::HealthBar>();
  // Set while the world is suspended, so the bar has its health, slider and start setting before
  // it first runs.
  bar->_health = hp;
  bar->_slider = slider;
  bar->_activeOnStart = false;
  world.Resume(barObject);
  Step();
  EXPECT_FALSE(barObject->activeSelf());
  hp->Damage(5.0f);
  // No step has run since the hit, so the bar is activated within the Damage call itself.
  EXPECT_TRUE(barObject->activeSelf());
  Step(5);
  const float midScale = barObject->transform()->localScale().x;
  EXPECT_GT(midScale, 0.0f);
  EXPECT_LT(midScale, 1.0f);
  Seconds(0.2f);
  EXPECT_NEAR(barObject->transform()->localScale().x, 1.0f, 1e-4f);
  // 10 - 5 leaves half the health, so the slider settles at 0.5.
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  // This hit kills the creature, and the bar hides itself soon after.
  hp->Damage(10.0f);
  Seconds(0.3f);
  EXPECT_FALSE(barObject->activeSelf());
}
