/*
 * Tests moving things between places: pads that send a physics body to a linked pad, and the level
 * transfer that carries the beaver to the next dam. The pad tests use two linked pads 30 units
 * apart and plain spheres as travellers. The transfer tests use the chain of test maps, a loader
 * and the beaver, and start the show by completing a dam. Time advances in fixed steps of 0.02 s,
 * and many checks fall just before or just after a moment in the sequence, so the durations passed
 * to Run add up and must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "src/GameComponents.h"
#include "src/core/GameSaver.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Teleporter.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/player/BeaverFixture.h"

namespace damworks_test {
namespace {

using Vantor::Teleporter;

// Builds a pad with a trigger box 2 units wide, so it reaches 1 unit from its centre along each
// axis. The box is added before the Teleporter, so the collider is there when the pad is.
Teleporter* AddPad(const std::string& name, engine::Vector3 at, engine::Transform* parent = nullptr) {
  Teleporter* pad = nullptr;
  economy::Build(
      name,
      [&](engine::GameObject& o) {
        o.transform()->SetPosition(at);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({2, 2, 2});
        pad = o.AddComponent<Teleporter>();
      },
      parent);
  return pad;
}

// Gravity is off so that the body moves by the given velocity alone and stays level with the pads.
engine::Rigidbody* AddBody(engine::Vector3 at, engine::Vector3 velocity) {
  engine::Rigidbody* body = nullptr;
  economy::Build("Body", [&](engine::GameObject& o) {
    o.transform()->SetPosition(at);
    o.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    body = o.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
  });
  body->SetVelocity(velocity);
  return body;
}

// The pads lead to each other, so a body that has arrived could in principle be sent straight
// back. Arrivals at the second pad land at its offset, (30, 0, 2).
class TeleporterTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->Frame(0.02f);
    from = AddPad("From", {0, 0, 0});
    to = AddPad("To", {30, 0, 0});
    from->_nextTeleporter = to;
    to->_nextTeleporter = from;
    to->_teleportOffset = {0, 0, 2};
  }
  // Adding 0.5 rounds to the nearest whole step; without it, 0.3 / 0.02 could come out just under
  // 15 and be cut to 14.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  Teleporter* from = nullptr;
  Teleporter* to = nullptr;
};

// The bodies start at x = 0.9, inside the pad's box, whose centre is at 0. So a negative x
// velocity heads for the centre, a positive one leaves it, and a velocity along z does neither.
TEST_F(TeleporterTest, OnlyABodyHeadingForTheCentreIsSent) {
  struct Case {
    const char* what;
    engine::Vector3 velocity;
    bool sent;
  };
  const Case cases[] = {{"towards the centre", {-2, 0, 0}, true},
                        {"away from the centre", {2, 0, 0}, false},
                        {"standing still", {0, 0, 0}, false},
                        {"along the edge", {0, 0, 2}, false}};
  for (const Case& c : cases) {
    engine::Rigidbody* body = AddBody({0.9f, 0, 0}, c.velocity);
    Run(0.3f);
    // The tolerance leaves room for drift: 2 units per second for 0.3 s is at most 0.6.
    const bool arrived = engine::Vector3::Distance(body->transform()->position(), {30, 0, 2}) < 1.5f;
    EXPECT_EQ(arrived, c.sent) << c.what;
    engine::Destroy(body->gameObject());
    // Outlasts the one second in which the destination is deaf, so a case does not inherit the
    // state of the one before.
    Run(1.2f);
  }
}

TEST_F(TeleporterTest, ASendShrinksMovesGrowsAndLeavesTheDestinationDeafForOneSecond) {
  // With a radius of 0.3 the sphere reaches in to x = 0.9, just inside the box edge at 1, so the
  // send begins on the first step.
  engine::Rigidbody* body = AddBody({1.2f, 0, 0}, {-1, 0, 0});
  Run(0.02f);
  ASSERT_EQ(from->currentRigidbody(), body);
  EXPECT_FALSE(to->_Collider()->enabled());
  // Stopped by hand, so that the landing point can be checked to a thousandth.
  body->SetVelocity({});
  // About 0.22 s in: the body is shrunk to almost nothing and already at the destination.
  Run(0.2f);
  EXPECT_LT(body->transform()->localScale().x, 0.05f);
  EXPECT_NEAR(body->transform()->position().x, 30, 1e-3);
  EXPECT_NEAR(body->transform()->position().z, 2, 1e-3);
  // About 0.57 s in: it is back to full size and the sending pad has let go of it, though the
  // destination is still deaf.
  Run(0.35f);
  EXPECT_FLOAT_EQ(body->transform()->localScale().x, 1.0f);
  EXPECT_EQ(from->currentRigidbody(), nullptr);
  Run(0.35f);
  EXPECT_FALSE(to->_Collider()->enabled()) << "still deaf just before 1 s";
  Run(0.15f);
  EXPECT_TRUE(to->_Collider()->enabled());
  EXPECT_NEAR(body->transform()->position().x, 30, 1e-3) << "not sent back";
}

TEST_F(TeleporterTest, APadFollowingItsDamRisesThreeUnitsPerStep) {
  engine::Scene& scene = engine->world().ActiveScene();
  TestMaps::BuildMap(scene, "Map");
  // BuildMap has just added its map as the last root of the scene.
  auto* dam = scene.GetRoot(scene.rootCount() - 1)->GetComponentInChildren<Vantor::DamController>();
  Teleporter* riding = nullptr;
  Teleporter* fixed = nullptr;
  for (bool follow : {true, false}) {
    economy::Build(
        follow ? "Riding" : "Fixed",
        [&](engine::GameObject& o) {
          o.transform()->SetLocalPosition({1, 0.5f, 0});
          o.AddComponent<engine::BoxCollider>()->SetTrigger(true);
          auto* pad = o.AddComponent<Teleporter>();
          pad->_followDam = follow;
          (follow ? riding : fixed) = pad;
        },
        dam->transform());
  }
  // Two steps raise the pad by 2 × 3 = 6. No frame runs before the checks, so the rise has to
  // happen within NextStep itself.
  dam->NextStep(0.0f);
  dam->NextStep(0.0f);
  EXPECT_FLOAT_EQ(riding->transform()->localPosition().y, 0.5f + 6.0f);
  EXPECT_FLOAT_EQ(fixed->transform()->localPosition().y, 0.5f);
}

// The beaver, the chain of test maps and a level transfer on the first map's dam.
class LevelTransferTest : public BeaverTest {
 protected:
  // The saved data is static and is cleared so that progress from another test does not leak in.
  // The test maps go in before the loader, and the loader before the transfer, which takes its dam
  // from the loader's first map.
  void SetUp() override {
    BeaverTest::SetUp();
    Vantor::RegisterGameComponents();
    Vantor::GameSaver::data = {};
    engine->AddSystem(std::make_unique<TestMaps>());
    beaver->SetName("Character");
    loader = AddLevelLoader(0);
    geyser = economy::Template(
        "Geyser", [](engine::GameObject& o) { o.AddComponent<engine::ParticleSystem>()->startSize = 2.0f; });
    economy::Build("LevelTeleporter", [&](engine::GameObject& o) {
      transfer = o.AddComponent<Vantor::LevelTeleporter>();
      transfer->_dam = loader->levels()[0]->_dam;
      transfer->_fxGeysir = geyser;
    });
    Run(0.1f);
  }
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
  // Moves the physics body and the transform together, so that neither is left at the old place.
  void Place(engine::Vector3 at) {
    body->MovePosition(at);
    beaver->transform()->SetPosition(at);
  }

  Vantor::LevelLoader* loader = nullptr;
  Vantor::LevelTeleporter* transfer = nullptr;
  std::shared_ptr<engine::Prefab> geyser;
};

TEST_F(LevelTransferTest, TheShowTakesFourSecondsAndEndsFreeAtTheNextDam) {
  Vantor::DamController* first = loader->levels()[0]->_dam;
  // With no step duration the dam completes at once; the level index goes from 0 to 1 before any
  // frame has run.
  for (int i = 0; i < first->StepCount(); ++i) first->NextStep(0.0f);  // the last one levels up
  ASSERT_EQ(loader->currentMapIndex, 1);
  Vantor::DamController* next = loader->levels()[1]->_dam;
  Run(1.02f);  // the show starts 1 s after the dam's completion
  EXPECT_EQ(transfer->nextDam(), next);
  EXPECT_TRUE(controller->FreezeStop());
  Run(3.4f);  // 3.42 s into the show
  EXPECT_LT(beaver->transform()->localScale().x, 0.05f);
  // The move happens while the beaver is too small to see.
  EXPECT_NEAR(beaver->transform()->position().z, next->_Respawn()->position().z, 0.5f);
  // 3.62 s into the show.
  Run(0.2f);
  EXPECT_GT(body->velocity().y, 5.0f) << "thrown up";
  Run(0.3f);
  EXPECT_TRUE(controller->FreezeStop()) << "3.92 s: still frozen";
  std::vector<engine::ParticleSystem*> geysers;
  // The geysers are looked for below the loader, so they have to be parented somewhere under it.
  loader->GetComponentsInChildren<engine::ParticleSystem>(geysers);
  ASSERT_EQ(geysers.size(), 1u) << "the first geyser is gone, the second one still bursts";
  EXPECT_NEAR(geysers[0]->transform()->position().z, next->_Respawn()->position().z, 1e-3);
  // The template's size is 2, so the burst at the arrival is larger than the prefab it came from.
  EXPECT_GT(geysers[0]->startSize.constant(), 2.0f);
  Run(0.2f);  // 4.12 s
  EXPECT_FALSE(controller->FreezeStop());
  EXPECT_FALSE(controller->stopped());
  EXPECT_FLOAT_EQ(beaver->transform()->localScale().x, 1.0f);
  EXPECT_NEAR(beaver->transform()->position().z, next->_Respawn()->position().z, 1.0f);
}

TEST_F(LevelTransferTest, LevelTriggersHearOnlyThePlayersCharacter) {
  economy::Build("Trigger", [](engine::GameObject& o) {
    o.transform()->SetPosition({0, 1, TestMaps::SPACING * 2});
    o.AddComponent<engine::BoxCollider>()->SetTrigger(true);
    o.AddComponent<Vantor::LevelsTrigger>();
  });
  struct Case {
    const char* name;
    const char* tag;
    bool heard;
  };
  // The first two cases have the right name or the right tag but not both. The one that is heard
  // stands last, since nothing in the loop puts closestMap back to 0 afterwards.
  const Case cases[] = {{"Character", "Untagged", false}, {"Beaver", "Player", false}, {"Character", "Player", true}};
  for (const Case& c : cases) {
    beaver->SetName(c.name);
    beaver->SetTag(c.tag);
    Place({0, 1, TestMaps::SPACING * 2});
    Run(0.1f);
    EXPECT_EQ(loader->closestMap->currentLevelIndex, c.heard ? 2 : 0) << c.name << " / " << c.tag;
    Place({0, 1, 0});
    Run(0.1f);
  }
}

}  // namespace
}  // namespace damworks_test
