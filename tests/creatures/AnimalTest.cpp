/*
 * Checks the fighting, following and running that a creature gets from its base class, through a
 * small kind that adds almost nothing. SetUp places it 2 units from a sturdy, immovable victim and
 * waits until its first strike is due. Each test then sets an enemy or a target, or calls Run
 * itself, and reads the health lost, the body's speed or the animation triggers.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/creatures/Animal.h"
#include "src/creatures/Health.h"
#include "src/creatures/SwimBehaviour.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Vector3;

namespace {

// A kind that fights its enemy or follows its target every frame, as the animal kinds do.
class Fighter : public Vantor::Animal {
 protected:
  void Update() override {
    // An enemy goes before a target; with neither, the body is left as it is.
    if (enemy()) {
      FollowAttack();
    } else if (target()) {
      Follow(*target());
    }
  }
};

}  // namespace

class AnimalTest : public BeaverTest {
 protected:
  void SetUp() override {
    BeaverTest::SetUp();
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* go = engine::GameObject::Create("Fighter");
    go->transform()->SetPosition({30.0f, 1.0f, 0.0f});
    body = go->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::FREEZE_ROTATION | engine::FREEZE_POSITION_Y);
    body->SetUseGravity(false);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<Vantor::Health>();
    go->AddComponent<Vantor::SwimBehaviour>();
    anim = engine::GameObject::Create("Model", go->transform())->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::Creature());
    fighter = go->AddComponent<Fighter>();
    world.Resume(go);
    victim = AddCreature("Victim", {32.0f, 1.0f, 0.0f}, false, 1000.0f);
    victim->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    Seconds(1.2f);  // more than one attack interval since the fighter started
  }
  void PutVictimAt(float distance) {
    victim->transform()->SetPosition(fighter->transform()->position() + Vector3{distance, 0, 0});
  }
  float Taken() const { return 1000.0f - victim->_Health()->_Health(); }

  Fighter* fighter = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* anim = nullptr;
  Vantor::PlayerAnimal* victim = nullptr;
};

TEST_F(AnimalTest, StrikesAtOnceThenAtItsIntervalAndChasesBeyondTheGive) {
  fighter->SetEnemy(victim);
  Step();
  EXPECT_FLOAT_EQ(Taken(), 1.0f);
  EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-3f);  // stands facing it
  // The first strike came in the frame above. 0.02 + 0.9 = 0.92 s is too early for a second one,
  // and 1.04 s is just past its time.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(Taken(), 1.0f);
  Seconds(0.12f);
  EXPECT_FLOAT_EQ(Taken(), 2.0f);

  PutVictimAt(4.5f);  // out of reach but within the 2-unit give: keeps facing until the second is up
  // The last strike fell at about 1 s. At 1.54 s the interval still runs and the fighter stands;
  // at 2.14 s it is over and the fighter gives chase.
  Seconds(0.5f);
  EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-3f);
  Seconds(0.6f);
  EXPECT_GT(body->velocity().Magnitude(), 5.0f);

  fighter->StartRage();
  EXPECT_FLOAT_EQ(fighter->_damage, 10.0f);
  EXPECT_NEAR(fighter->_attackRate, 1.0f / 1.5f, 1e-6f);
  fighter->StopRage();
  EXPECT_FLOAT_EQ(fighter->_damage, 1.0f);
  EXPECT_NEAR(fighter->_attackRate, 1.0f, 1e-6f);
}

TEST_F(AnimalTest, FollowRunsBeyondFiveStopsUnderFourAndLeavesTheBandAlone) {
  fighter->SetTarget(victim->transform());
  struct Case {
    float distance;
    bool moving;
  };
  body->SetVelocity({0.0f, 0.0f, 0.0f});
  // The order matters, because 4.5 lies in the band between 4 and 5 where the last state is kept:
  // after 5.1 the fighter is still running there, after 3.9 it still stands.
  for (const Case& c : {Case{5.1f, true}, Case{4.5f, true}, Case{3.9f, false}, Case{4.5f, false}}) {
    PutVictimAt(c.distance);
    Step();
    EXPECT_EQ(body->velocity().Magnitude() > 1.0f, c.moving) << c.distance;
  }
}

TEST_F(AnimalTest, RunPlaysSwimWhileSwimmingAndRunOnLand) {
  fighter->Run();
  EXPECT_TRUE(anim->IsTriggerSet("Run"));
  EXPECT_FALSE(anim->IsTriggerSet("Swim"));
  engine::GameObject* water = engine::GameObject::Create("Pond");
  water->SetTag("Water");
  water->SetLayer(engine::LayerMask::NameToLayer("Water"));
  // The slab is 0.1 thick, so its top lies 0.55 - 0.05 = 0.5 below the fighter's centre.
  water->transform()->SetPosition(fighter->transform()->position() + Vector3{0.0f, -0.55f, 0.0f});
  auto* surface = water->AddComponent<engine::BoxCollider>();
  surface->SetSize({4.0f, 0.1f, 4.0f});
  surface->SetTrigger(true);
  Step(2);
  ASSERT_TRUE(fighter->GetComponent<Vantor::SwimBehaviour>()->IsSwimming());
  fighter->Run();
  EXPECT_TRUE(anim->IsTriggerSet("Swim"));
  // The Run trigger from the first call must be gone as well, or both animations would be asked
  // for.
  EXPECT_FALSE(anim->IsTriggerSet("Run"));
}
