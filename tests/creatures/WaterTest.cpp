/*
 * Checks how water and gravity act on bodies: the beaver's swimming, crates that float, a stronger
 * downward pull, and what a dam's level-ups do to rivers and walls. Water to swim or float in is a
 * thin trigger box on the Water layer, and the tests move the beaver or the box to bring the two
 * together. The dam tests raise OnLevelUp by hand, so no dam has to be built.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/construction/DamController.h"
#include "src/creatures/CustomGravity.h"
#include "src/creatures/DisableLaveWalls.h"
#include "src/creatures/FloatBehaviour.h"
#include "src/creatures/RiverFlow.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Vector3;
using View = Vantor::CameraView;

class WaterTest : public BeaverTest {
 protected:
  void SetUp() override {
    BeaverTest::SetUp();
    // A river surface at y 0.5 over x 20..40, above the ground.
    engine::GameObject* water = engine::GameObject::Create("River");
    water->SetTag("Water");
    water->SetLayer(engine::LayerMask::NameToLayer("Water"));
    water->transform()->SetPosition({30.0f, 0.45f, 0.0f});
    auto* surface = water->AddComponent<engine::BoxCollider>();
    surface->SetSize({20.0f, 0.1f, 40.0f});
    surface->SetTrigger(true);
    // Kinematic, so the beaver stays at the height a test gives it instead of falling through the
    // trigger.
    body->SetKinematic(true);
    swim->OnSwim.Subscribe([this] { ++swims; });
    swim->OnStopSwim.Subscribe([this] { ++stops; });
  }
  void PlaceBeaver(Vector3 at, int frames = 2) {
    beaver->transform()->SetPosition(at);
    Step(frames);
  }
  int swims = 0, stops = 0;
};

TEST_F(WaterTest, SwimmingStartsAndEndsOnceEachWithTheModelSunkAndRaised) {
  PlaceBeaver({30.0f, 1.3f, 0.0f});
  EXPECT_TRUE(swim->IsSwimming());
  // A second is enough for the model to sink; the count of one also shows that the event is not
  // raised again every frame.
  Seconds(1.0f);
  EXPECT_EQ(swims, 1);
  EXPECT_NEAR(model->transform()->localPosition().y, -1.25f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("Swim"));
  EXPECT_EQ(cam->_view, View::SwimmingPlayer);

  PlaceBeaver({0.0f, 0.8f, 0.0f});  // the ground under the feet, tagged otherwise
  EXPECT_FALSE(swim->IsSwimming());
  Seconds(1.0f);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 1e-4f);
  EXPECT_FALSE(animator->GetBool("Swim"));
  EXPECT_EQ(cam->_view, View::Player);
  EXPECT_TRUE(animator->GetBool("Walk"));  // walking resumes on the shore
}

TEST_F(WaterTest, QuickInAndOutAlwaysEndsAtTheLandHeight) {
  // Each stay lasts three frames, 0.06 s, so a sinking or raising can be cut short. The model must
  // still end at the land height, with no offset building up over the rounds.
  for (int i = 0; i < 3; ++i) {
    PlaceBeaver({30.0f, 1.3f, 0.0f}, 3);
    PlaceBeaver({30.0f, 5.0f, 0.0f}, 3);  // nothing under the feet also ends swimming
  }
  Seconds(0.5f);
  EXPECT_EQ(swims, 3);
  EXPECT_EQ(stops, 3);
  EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(WaterTest, BumpingTheShoreHopsOnlyWhileSwimming) {
  // With the controller stopped and gravity off, the speed set below is the test's own, and upward
  // speed can come from nothing but the bump.
  controller->Stop(true);
  body->SetKinematic(false);
  body->SetUseGravity(false);
  // Runs the beaver from start into a bank 3 units ahead; returns the highest upward speed seen.
  auto bump = [&](Vector3 start) {
    engine::GameObject* bank = engine::GameObject::Create("Bank");
    bank->transform()->SetPosition(start + Vector3{0.0f, 0.0f, 3.0f});
    bank->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
    beaver->transform()->SetPosition(start);
    body->SetVelocity({});
    // Three frames at rest let the water under the feet be noticed before the run begins.
    Step(3);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    float vy = 0.0f;
    // The bank's near face is 2.5 units ahead; at 10 units a second, 0.2 a frame, the beaver meets
    // it well within 30 frames.
    for (int i = 0; i < 30; ++i) {
      Step();
      vy = std::max(vy, body->velocity().y);
    }
    return vy;
  };
  EXPECT_NEAR(bump({10.0f, 2.5f, 0.0f}), 0.0f, 0.05f);  // on land: nothing under the feet, no hop
  EXPECT_FALSE(swim->IsSwimming());
  const float hop = bump({30.0f, 1.3f, -10.0f});
  EXPECT_EQ(swims, 1);  // the hop itself ends swimming: nothing is under the feet any more
  // The push acts as an impulse, so the speed gained is the force divided by the mass.
  EXPECT_NEAR(hop, Vantor::SwimBehaviour::JUMP_FORCE / body->mass(), 0.1f);
}

TEST_F(WaterTest, FloatingCratePushedUpUntilItsTestPointClearsTheSurface) {
  // A deep pool whose surface stands at y 20; the crate starts 3 units under it.
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  // Floating goes by the layer: this pool has no Water tag, unlike the river in SetUp.
  pool->SetLayer(engine::LayerMask::NameToLayer("Water"));
  pool->transform()->SetPosition({80.0f, 19.95f, 0.0f});
  auto* surface = pool->AddComponent<engine::BoxCollider>();
  surface->SetSize({10.0f, 0.1f, 10.0f});
  surface->SetTrigger(true);
  engine::World& world = engine->world();
  world.Suspend();
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({80.0f, 16.5f, 0.0f});
  auto* crateBody = crate->AddComponent<engine::Rigidbody>();
  crateBody->SetDrag(2.0f);  // water drag, so that it settles
  crate->AddComponent<engine::BoxCollider>();
  auto* floater = crate->AddComponent<Vantor::FloatBehaviour>();
  // The test point sits 0.5 above the crate's centre. It starts at 17, 3 under the surface, and
  // reaches 20 when the crate is at 19.5.
  floater->yOffset = 0.5f;
  world.Resume(crate);
  float highest = -10.0f;
  for (int i = 0; i < 400; ++i) {
    Step();
    highest = std::max(highest, crate->transform()->position().y);
  }
  EXPECT_GT(highest, 19.5f);  // the test point reached the surface
  EXPECT_LT(highest, 22.0f);  // and bobs there rather than flying off
  EXPECT_NEAR(crate->transform()->position().y, 19.5f, 0.5f);
}

TEST_F(WaterTest, ACrateAsleepOnDryGroundFloatsOnceWaterRisesOverItAtOnce) {
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  pool->SetLayer(engine::LayerMask::NameToLayer("Water"));
  pool->transform()->SetPosition({80.0f, -2.0f, 0.0f});  // under the ground for now
  auto* surface = pool->AddComponent<engine::BoxCollider>();
  surface->SetSize({10.0f, 0.1f, 10.0f});
  surface->SetTrigger(true);
  engine::World& world = engine->world();
  world.Suspend();
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({80.0f, 0.5f, 0.0f});
  auto* crateBody = crate->AddComponent<engine::Rigidbody>();
  crateBody->SetDrag(2.0f);
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<Vantor::FloatBehaviour>()->yOffset = 0.5f;
  world.Resume(crate);
  Seconds(3.0f);
  ASSERT_TRUE(crateBody->IsSleeping());
  // The surface passes from below the crate to above it in one move, without touching it on the
  // way. The sleeping body has to be woken, then rise until its test point meets the top at 3.05,
  // with its centre near 2.55.
  pool->transform()->SetPosition({80.0f, 3.0f, 0.0f});  // a dam level finished at once
  Seconds(3.0f);
  EXPECT_NEAR(crate->transform()->position().y, 2.5f, 0.5f);
}

TEST_F(BeaverTest, CustomGravityPullsHarderWhateverTheMass) {
  beaver->transform()->SetPosition({0.0f, 200.0f, 0.0f});
  // A plain force of 5 would speed up a mass of 4 by just 1.25, so this mass shows whether the
  // extra pull is a true acceleration.
  body->SetMass(4.0f);
  engine::World& world = engine->world();
  world.Suspend();
  beaver->AddComponent<Vantor::CustomGravity>();
  world.Resume(beaver);
  Step();
  // Read after a first frame, so the component is already at work; the next frame must add (9.81 +
  // 5) * 0.02 = 0.296 downwards.
  const float before = body->velocity().y;
  Step();
  EXPECT_NEAR(body->velocity().y - before, -(9.81f + 5.0f) * 0.02f, 1e-3f);
}

class RiverTest : public BeaverTest {
 protected:
  void SetUp() override {
    BeaverTest::SetUp();
    dam = engine::GameObject::Create("Dam")->AddComponent<Vantor::DamController>();
  }
  Vantor::RiverFlow* AddRiver(bool rising) {
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* river = engine::GameObject::Create("RiverFlow");
    river->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    // Each river has a material of its own, so scrolling one does not shift the other's texture.
    river->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    auto* flow = river->AddComponent<Vantor::RiverFlow>();
    flow->_is_rising = rising;
    flow->_dam = dam;
    world.Resume(river);
    return flow;
  }
  Vantor::DamController* dam = nullptr;
};

TEST_F(RiverTest, RisesOneDamLevelPerLevelUp) {
  Vantor::RiverFlow* flow = AddRiver(true);
  Vantor::RiverFlow* still = AddRiver(false);
  dam->OnLevelUp.Raise(2.0f);
  Seconds(1.0f);
  // A level is 3 units. The first rise is halfway through its 2 s, so the second raise completes
  // it to 1 + 3 = 4 before starting towards 7.
  dam->OnLevelUp.Raise(2.0f);  // the first rise is finished at once
  EXPECT_NEAR(flow->transform()->localPosition().y, 4.0f, 1e-4f);
  Seconds(2.1f);
  EXPECT_NEAR(flow->transform()->localPosition().y, 7.0f, 1e-4f);
  // With 0 s each rise is immediate: 7 + 3 * 3 = 16.
  for (int i = 0; i < 3; ++i) dam->OnLevelUp.Raise(0.0f);  // a restored map passes three levels
  Step();
  EXPECT_NEAR(flow->transform()->localPosition().y, 16.0f, 1e-4f);
  EXPECT_NEAR(still->transform()->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(RiverTest, TextureScrollsWithGameTime) {
  Vantor::RiverFlow* flow = AddRiver(false);
  Seconds(2.0f);
  // The offset follows the game's clock rather than the river's age, so time that passed before
  // the river was added counts too.
  const float t = engine::Time::GameTime();
  const auto* renderer = flow->GetComponent<engine::MeshRenderer>();
  EXPECT_NEAR(renderer->sharedMaterial()->GetTextureOffset("_WaterTexture").y, -0.25f * t, 0.01f);
}

TEST_F(RiverTest, LavaWallsFallAtTheSecondLevelUpOnly) {
  engine::GameObject* walls = engine::GameObject::Create("Walls");
  engine::GameObject* a = engine::GameObject::Create("A", walls->transform());
  engine::GameObject* b = engine::GameObject::Create("B", walls->transform());
  auto* lava = engine::GameObject::Create("Lava")->AddComponent<Vantor::DisableLaveWalls>();
  lava->objects = walls->transform();
  lava->currentDam = dam;
  // The frame lets the component start with its fields set before the dam raises anything.
  Step();
  dam->OnLevelUp.Raise(2.0f);
  EXPECT_TRUE(a->activeSelf());
  dam->OnLevelUp.Raise(2.0f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Switched back on by hand, so that a third level-up which hid the walls again would show.
  a->SetActive(true);
  dam->OnLevelUp.Raise(2.0f);
  EXPECT_TRUE(a->activeSelf());  // later level-ups leave them alone
}
