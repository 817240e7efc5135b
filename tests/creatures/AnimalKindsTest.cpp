/*
 * Runs enemies, friends and companions in the beaver's scene and checks what they notice, chase,
 * strike and leave alone. A test adds creatures through AddKind and opponents through Victim, lets
 * frames pass with Step or Seconds, then reads the enemy or target chosen, the body's speed and
 * the health lost. Fights are timed from the first wound, which UntilHurt waits for. Scenes that
 * do not need the beaver stand near x = 30, out of its way.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/creatures/BeaverAnimal.h"
#include "src/creatures/EnemyAnimal.h"
#include "src/creatures/FriendAnimal.h"
#include "src/creatures/Health.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/levels/MinimapUiElement.h"
#include "src/resources/Breakable.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Vector3;
using Vantor::BeaverAnimal;
using Vantor::EnemyAnimal;
using Vantor::FriendAnimal;

namespace damworks_test {

// The beaver's scene with creatures of the three kinds added as the map templates build them,
// held at one height so that heights are exact.
class AnimalKindsTest : public BeaverTest {
 protected:
  // Everything is added while the world is suspended, so the creature wakes in Resume with its
  // body, health, model and side already in place. The kind itself comes last, after the
  // components it works with.
  template <class Kind>
  Kind* AddKind(const char* name, Vector3 at, float hitPoints = 10.0f, bool kinematic = false) {
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetConstraints(engine::FREEZE_ROTATION | engine::FREEZE_POSITION_Y);
    rb->SetUseGravity(false);
    rb->SetKinematic(kinematic);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<Vantor::Health>()->_health = hitPoints;
    go->AddComponent<Vantor::SwimBehaviour>();
    engine::GameObject::Create("Model", go->transform())
        ->AddComponent<engine::Animator>()
        ->SetController(engine::AnimatorController::Creature());
    Kind* kind = go->AddComponent<Kind>();
    // The side follows from the type: EnemyAnimal gets true, FriendAnimal and BeaverAnimal get
    // false.
    kind->_isEnemy = std::is_same_v<Kind, EnemyAnimal>;
    world.Resume(go);
    return kind;
  }

  // A thousand hit points outlast the strikes counted here, and a kinematic body is not shoved
  // away by contacts, so the victim stays where the test puts it. Passing isEnemy makes it an
  // opponent for a companion.
  Vantor::PlayerAnimal* Victim(Vector3 at, bool isEnemy = false) {
    Vantor::PlayerAnimal* v = AddCreature("Victim", at, isEnemy, 1000.0f);
    v->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    return v;
  }
  static float Taken(const Vantor::Animal& a) { return a._Health()->StartHealth() - a._Health()->_Health(); }
  static Vector3 Velocity(const Vantor::Animal& a) { return a.GetComponent<engine::Rigidbody>()->velocity(); }
  // Frames until the victim is first hurt; the fight's clock starts there.
  void UntilHurt(const Vantor::Animal& victim) {
    // At 0.02 s a frame the 500 frames allow 10 s. A failed ASSERT returns from this helper alone,
    // and the calling test goes on.
    for (int i = 0; i < 500 && Taken(victim) == 0.0f; ++i) Step();
    ASSERT_GT(Taken(victim), 0.0f);
  }
};

// High is near enough but 1.5 above, Far is level but too distant, Near is level and 4 away, so
// Near alone may take the victim.
TEST_F(AnimalKindsTest, EnemyNoticesOnlyWithinFiveUnitsAndOneOfHeightThenChasesUntilItsVictimDies) {
  Vantor::PlayerAnimal* victim = Victim({30, 1, 0});
  EnemyAnimal* high = AddKind<EnemyAnimal>("High", {34, 2.5f, 0});  // 4 away, 1.5 above
  EnemyAnimal* far = AddKind<EnemyAnimal>("Far", {30, 1, 6.5f});    // its box is 6 away
  EnemyAnimal* near = AddKind<EnemyAnimal>("Near", {30, 1, -4});
  Seconds(0.6f);
  EXPECT_EQ(high->enemy(), nullptr);
  EXPECT_EQ(far->enemy(), nullptr);
  ASSERT_EQ(near->enemy(), victim);
  EXPECT_TRUE(near->isAngry());

  UntilHurt(*victim);
  // Strikes of one point fall at 0, 1 and 2 s after the first wound, so 3 points are gone at 2.5
  // s, half a second clear of the next strike.
  Seconds(2.5f);  // strikes once a second while it stays within reach
  EXPECT_FLOAT_EQ(Taken(*victim), 3.0f);

  victim->transform()->SetPosition({30, 1, 50});  // distance alone never clears the enemy
  Seconds(1.0f);
  EXPECT_EQ(near->enemy(), victim);
  EXPECT_GT(Velocity(*near).z, 9.0f);

  victim->_Health()->Damage(10000.0f);
  Seconds(0.6f);
  EXPECT_EQ(near->enemy(), nullptr);
  EXPECT_FALSE(near->isAngry());
  EXPECT_NEAR(Velocity(*near).Magnitude(), 0.0f, 1e-3f);  // idle again
}

// An idle creature's body is left to sleep; it still notices prey and gives chase.
TEST_F(AnimalKindsTest, AnIdleCreatureSleepsUntilPreyComesNearThenChasesIt) {
  EnemyAnimal* enemy = AddKind<EnemyAnimal>("Moose", {30, 1, 0});
  auto* body = enemy->GetComponent<engine::Rigidbody>();
  Seconds(3.0f);
  ASSERT_TRUE(body->IsSleeping());
  Vantor::PlayerAnimal* victim = Victim({30, 1, 4.5f});
  Seconds(0.6f);
  EXPECT_EQ(enemy->enemy(), victim);
  EXPECT_FALSE(body->IsSleeping());
  UntilHurt(*victim);
}

// Fights must not spoil the dam's show or a transfer, nor strand a creature.
TEST_F(AnimalKindsTest, EnemyLetsAHeldBeaverGoAndALostCreatureGoesHome) {
  EnemyAnimal* enemy = AddKind<EnemyAnimal>("Moose", {3, 1, 0});
  Seconds(0.6f);
  ASSERT_EQ(enemy->enemy(), animal);
  controller->Stop(true);
  Seconds(1.5f);

  EXPECT_EQ(enemy->enemy(), nullptr);
  EXPECT_FALSE(enemy->isAngry());
  controller->Stop(false);
  // Placed relative to the enemy, wherever it stands by now: 3 units is inside the five-unit
  // range, so a freed beaver is picked again.
  beaver->transform()->SetPosition(enemy->transform()->position() + Vector3{3, 0, 0});
  Seconds(0.5f);
  EXPECT_EQ(enemy->enemy(), animal);

  FriendAnimal* lost = AddKind<FriendAnimal>("Rabbit", {30, 1, 0});
  // One frame runs before the fall, so that the rabbit has started at the place it must return to.
  Step();
  lost->transform()->SetPosition({30, -20, 0});  // fell through the island
  Seconds(0.6f);
  EXPECT_NEAR(Vector3::Distance(lost->transform()->position(), {30, 1, 0}), 0.0f, 0.3f);
}

TEST_F(AnimalKindsTest, RageStrikesTenTimesHarderAndHalfAgainAsOften) {
  struct Case {
    bool rage;
    float taken;  // within 2.1 s of the first strike
  };
  // Calm strikes of 1 point land at 0, 1 and 2 s, giving 3. Rage strikes of 10 points come every 1
  // / 1.5 = 0.67 s, at 0, 0.67, 1.33 and 2 s, giving 40.
  for (const Case c : {Case{false, 3.0f}, Case{true, 40.0f}}) {
    Vantor::PlayerAnimal* victim = Victim({30, 1, c.rage ? 20.0f : 0.0f});
    EnemyAnimal* enemy = AddKind<EnemyAnimal>("Enemy", victim->transform()->position() + Vector3{2, 0, 0});
    if (c.rage) enemy->StartRage();
    UntilHurt(*victim);
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(Taken(*victim), c.taken) << c.rage;
    victim->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(false);
  }
}

TEST_F(AnimalKindsTest, EnemyDiesShrinksAfterASecondAndRespawnsFullAtItsSpawnPointAfterTheDelay) {
  EnemyAnimal* enemy = AddKind<EnemyAnimal>("Duck", {30, 1, 0});
  engine::GameObject* mark = engine::GameObject::Create("MapMark", enemy->transform());
  enemy->_minimapUiElement = mark->AddComponent<Vantor::MinimapUiElement>();
  engine::GameObject* spawn = engine::GameObject::Create("SpawnPoint");
  spawn->transform()->SetPosition({40, 1, 10});
  enemy->SetSpawnPoint(spawn->transform());
  Step();
  // 100 points kill a creature of 10. The checks below follow with no frame in between, so body,
  // collider and map mark must be shut down inside the Damage call itself.
  enemy->_Health()->Damage(100.0f);
  EXPECT_FALSE(enemy->enabled());
  EXPECT_TRUE(enemy->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(enemy->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(enemy->_minimapUiElement->enabled());
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, 1.0f);  // the effect waits a second
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, 0.0f);

  Seconds(29.5f);  // 30.8 s after death: not back yet
  EXPECT_FALSE(enemy->enabled());
  // 0.9 + 0.4 + 29.5 + 0.5 = 31.3 s after death: the return has to fall between 30.8 and 31.3 s.
  Seconds(0.5f);
  EXPECT_TRUE(enemy->enabled());
  EXPECT_NEAR(Vector3::Distance(enemy->transform()->position(), {40, 1, 10}), 0.0f, 0.3f);
  EXPECT_TRUE(enemy->_Health()->IsFullHP());
  EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(enemy->_minimapUiElement->enabled());
  EXPECT_FALSE(enemy->GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(AnimalKindsTest, FriendFollowsThePlayerBeyondFiveUnitsAndIdlesWithin) {
  FriendAnimal* follower = AddKind<FriendAnimal>("Rabbit", {5.3f, 1, 0});  // the beaver's capsule is within 5
  FriendAnimal* away = AddKind<FriendAnimal>("Otter", {0, 1, -8});
  // The moment matters. Running from 5.3 to about 4 units takes roughly 0.14 s at 9 units a
  // second, so the speed has to be read soon after the friend picks its target and before it
  // stops.
  Seconds(0.56f);
  EXPECT_EQ(follower->target(), beaver->transform());
  EXPECT_LT(Velocity(*follower).x, -9.0f);  // runs towards the beaver
  Seconds(1.0f);
  EXPECT_LT(follower->transform()->position().x, 4.0f);
  EXPECT_NEAR(Velocity(*follower).Magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(away->target(), nullptr);
  EXPECT_NEAR(Velocity(*away).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(AnimalKindsTest, CompanionGreetsThenGathersAndFightsBeforeEither) {
  engine::World& world = engine->world();
  world.Suspend();
  engine::GameObject* tree = engine::GameObject::Create("Tree");
  tree->SetTag("Breakable");
  tree->transform()->SetPosition({3, 1, 4});
  tree->AddComponent<engine::BoxCollider>();
  engine::GameObject::Create("Model", tree->transform());
  tree->AddComponent<Vantor::Breakable>();
  world.Resume(tree);
  BeaverAnimal* companion = AddKind<BeaverAnimal>("Companion", {3, 1, 0});

  Seconds(0.56f);
  EXPECT_EQ(companion->target(), beaver->transform());
  EXPECT_TRUE(companion->startFollowPlayer());
  EXPECT_NEAR(Velocity(*companion).Magnitude(), 0.0f, 1e-3f);  // greets the close player, stays
  Seconds(3.04f);
  EXPECT_FALSE(companion->startFollowPlayer());
  ASSERT_EQ(companion->currentBreakable(), tree->GetComponent<Vantor::Breakable>());
  EXPECT_GT(Velocity(*companion).z, 5.0f);  // walks to the tree

  // Added about 2.2 units from wherever the companion is by now, since it has been walking to the
  // tree. The fight must take over from gathering.
  Vantor::PlayerAnimal* enemy = Victim(companion->transform()->position() + Vector3{-2, 0, -1}, true);
  Seconds(0.6f);
  EXPECT_EQ(companion->enemy(), enemy);
  UntilHurt(*enemy);
  enemy->_Health()->Damage(10000.0f);
  Seconds(0.6f);
  EXPECT_EQ(companion->enemy(), nullptr);
}

class CompanionHealTest : public AnimalKindsTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so the flag is in place while the scene is built.
    gradualHeal = true;
    AnimalKindsTest::SetUp();
  }
};

TEST_F(CompanionHealTest, CompanionHealsAHurtPlayerWithinReachAndStopsBeyondIt) {
  // A kinematic companion holds its place, so the test alone decides the reach: 4 units heals, 4.5
  // does not.
  BeaverAnimal* companion = AddKind<BeaverAnimal>("Companion", {0, 1, 4}, 10.0f, true);
  Step();
  EXPECT_FALSE(companion->isHealing);  // the player is whole
  health->Damage(5.0f);
  Step();
  EXPECT_TRUE(companion->isHealing);
  EXPECT_EQ(character->healerCount(), 1);
  Seconds(1.0f);
  EXPECT_GT(health->_Health(), 5.0f);
  companion->transform()->SetPosition({0, 1, 4.5f});
  Step();
  EXPECT_FALSE(companion->isHealing);
  // Moving out of reach must also take the companion off the player's count of healers, besides
  // clearing its own flag.
  EXPECT_EQ(character->healerCount(), 0);
}

}  // namespace damworks_test
