/*
 * Exercises the camera rig that follows the beaver, the views it can be asked for, the grotto
 * zones that ask for them and the billboards that face the camera. Most tests place the beaver or
 * request a view, step the engine and then compare the rig's transform with its current and
 * pending view. In the grotto tests the request comes from trigger boxes instead, so physics steps
 * are needed before a view changes.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/LookAtConstraint.h"
#include "src/player/GrottoView.h"
#include "src/player/LookAtCamera.h"
#include "src/player/LookAtPlayer.h"
#include "src/player/LookTowardCamera.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Vector3;
using View = Vantor::CameraView;

TEST_F(BeaverTest, RigStartsBehindTheBeaverAndConvergesWithoutOvershoot) {
  const Vector3 delta = cam->delta();
  EXPECT_NEAR(Vector3::Distance(delta, {0.0f, 11.0f, -10.0f}), 0.0f, 1e-4f);
  // Jump the beaver 10 units along x: the rig glides there, never past it.
  beaver->transform()->SetPosition({10.0f, 1.0f, 0.0f});
  // Kinematic, so that gravity does not carry the beaver away from the spot while the rig closes
  // in.
  body->SetKinematic(true);
  float lastX = cam->transform()->position().x;
  for (int i = 0; i < 100; ++i) {
    Step();
    const float x = cam->transform()->position().x;
    // The rig's offset has no x part, so its x heads for the beaver's own 10. Each step may only
    // move it forward, give or take rounding, and 100 steps must bring it within 0.001.
    EXPECT_GE(x, lastX - 1e-5f);
    EXPECT_LE(x, 10.0f + 1e-4f);
    lastX = x;
  }
  EXPECT_NEAR(lastX, 10.0f, 1e-3f);
}

// While the dam view is on, the view to return to waits in _next_view. Unforced requests replace
// only that waiting view, ChangeViewNext puts it into effect, and a forced change skips the wait.
TEST_F(BeaverTest, DamViewHoldsBackOtherRequestsUntilItEnds) {
  engine::GameObject* viewpoint = engine::GameObject::Create("DamView");
  viewpoint->transform()->SetPosition({30.0f, 20.0f, 30.0f});

  cam->ChangeView(View::LeftGrotto, false);
  cam->ChangeView(View::Dam, *viewpoint->transform());
  EXPECT_EQ(cam->_view, View::Dam);
  // The view that was active when the dam view began is remembered as the one to go back to.
  EXPECT_EQ(cam->_next_view, View::LeftGrotto);
  Seconds(4.0f);
  EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), {30.0f, 20.0f, 30.0f}), 0.0f, 0.01f);

  cam->RequestView(View::SwimmingPlayer);  // the beaver enters the water during the dam view
  EXPECT_EQ(cam->_view, View::Dam);
  cam->ChangeViewNext();
  EXPECT_EQ(cam->_view, View::SwimmingPlayer);

  cam->ChangeView(View::Dam, *viewpoint->transform());
  cam->ChangeView(View::Player, true);  // forced: at once
  EXPECT_EQ(cam->_view, View::Player);
}

TEST_F(BeaverTest, SwimmingViewKeepsTheRigHeight) {
  // Lets the rig settle first, since the height taken next is compared exactly.
  Seconds(1.0f);
  const float height = cam->transform()->position().y;
  cam->_view = View::SwimmingPlayer;
  body->SetKinematic(true);
  // The beaver bobs up and down as on water. The rig must ignore that height and still follow
  // along x.
  for (float y : {1.5f, 0.5f, 1.2f}) {
    beaver->transform()->SetPosition({2.0f, y, 0.0f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, height);
  }
  EXPECT_NEAR(cam->transform()->position().x, 2.0f, 0.01f);
}

TEST_F(BeaverTest, ViewAnglesTurnSmoothlyTowardsTheTable) {
  cam->_view = View::RightGrotto;
  engine::Transform& view = *cam->vtCamera->transform();
  // A single step covers 0.06 of the remaining turn; towards 45 degrees from a yaw of 0 that is
  // 2.7, well inside the two bounds.
  Step();
  const float first = view.localEulerAngles().y;
  EXPECT_GT(first, 0.5f);
  EXPECT_LT(first, 10.0f);  // a slerp of 0.06 per step, not a jump
  Seconds(5.0f);
  EXPECT_NEAR(view.localEulerAngles().y, 45.0f, 0.05f);
  cam->_view = View::ForwardGrotto;
  Seconds(5.0f);
  // 330 is a pitch of -30 as Euler angles report it. It is read from the rig itself, while the yaw
  // above is read from the virtual camera below it.
  EXPECT_NEAR(cam->transform()->localEulerAngles().x, 330.0f, 0.05f);
}

class GrottoTest : public BeaverTest {
 protected:
  // A grotto whose zone is two overlapping boxes, spanning x 7 to 13 and 11 to 17.
  Vantor::GrottoView* AddGrotto() {
    engine::GameObject* zone = engine::GameObject::Create("Grotto");
    zone->transform()->SetPosition({12.0f, 1.0f, 0.0f});
    for (float x : {-2.0f, 2.0f}) {
      auto* box = zone->AddComponent<engine::BoxCollider>();
      box->SetSize({6.0f, 6.0f, 6.0f});
      box->SetCenter({x, 0.0f, 0.0f});
      box->SetTrigger(true);
    }
    auto* grotto = zone->AddComponent<Vantor::GrottoView>();
    grotto->_view = View::LeftGrotto;
    return grotto;
  }
  // Moves the beaver there in one jump, then steps twice so that the enter and exit events have
  // arrived before a test looks at the view.
  void WalkTo(float x) {
    beaver->transform()->SetPosition({x, 1.0f, 0.0f});
    Step(2);
  }
};

// The grotto counts the boxes the beaver is in and acts only when the count leaves or returns to
// 0. The stops are x = 9 in the first box, 12 in both, 15 in the second and 30 in neither.
TEST_F(GrottoTest, OverlappingZonesChangeTheViewOnFirstEntryAndBackOnLastExit) {
  Vantor::GrottoView* grotto = AddGrotto();
  auto* roof = engine::GameObject::Create("Ceiling", grotto->transform())->AddComponent<engine::MeshRenderer>();
  grotto->_ceiling = roof;
  WalkTo(9.0f);
  EXPECT_EQ(cam->_view, View::LeftGrotto);
  // ShadowsOnly takes the roof out of the picture but keeps the grotto in its shade.
  EXPECT_EQ(roof->shadowCasting(), engine::ShadowCasting::ShadowsOnly);
  cam->_view = View::ForwardGrotto;  // a second entry must not request the view again
  WalkTo(12.0f);
  EXPECT_EQ(grotto->insideCount(), 2);
  EXPECT_EQ(cam->_view, View::ForwardGrotto);
  WalkTo(15.0f);  // still inside one box
  EXPECT_EQ(cam->_view, View::ForwardGrotto);
  EXPECT_EQ(roof->shadowCasting(), engine::ShadowCasting::ShadowsOnly);
  WalkTo(30.0f);
  EXPECT_EQ(cam->_view, View::Player);
  EXPECT_EQ(roof->shadowCasting(), engine::ShadowCasting::On);
}

TEST_F(GrottoTest, GrottoEnteredDuringTheDamViewIsTakenWhenItEnds) {
  AddGrotto();
  cam->ChangeView(View::Dam, *beaver->transform());
  WalkTo(10.0f);
  EXPECT_EQ(cam->_view, View::Dam);
  EXPECT_EQ(cam->_next_view, View::LeftGrotto);
  // Leaving puts the player view in the waiting place, so the grotto view is not shown after the
  // beaver has gone.
  WalkTo(30.0f);  // left again before the end
  cam->ChangeViewNext();
  EXPECT_EQ(cam->_view, View::Player);
}

TEST_F(BeaverTest, BillboardsTurnToTheGameCamera) {
  engine::World& world = engine->world();
  // The objects are put together while the world is suspended, so sources, positions and angles
  // are all set before it resumes.
  world.Suspend();
  engine::GameObject* bar = engine::GameObject::Create("HealthBar");
  bar->transform()->SetPosition({5.0f, 2.0f, 5.0f});
  auto* constraint = bar->AddComponent<engine::LookAtConstraint>();
  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  // This source points at the wrong object on purpose: the bar can only end up facing the camera
  // if LookAtPlayer replaces the target.
  constraint->AddSource({elsewhere->transform(), 0.5f});
  bar->AddComponent<Vantor::LookAtPlayer>();
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  sign->transform()->SetPosition({-5.0f, 2.0f, 5.0f});
  sign->AddComponent<Vantor::LookAtCamera>();
  engine::GameObject* label = engine::GameObject::Create("Label");
  label->transform()->SetEulerAngles({10.0f, 30.0f, 0.0f});
  label->AddComponent<Vantor::LookTowardCamera>();
  world.Resume(world.ActiveScene());
  Step();
  const Vector3 eye = cam->vtCamera->transform()->position();
  for (engine::GameObject* o : {bar, sign}) {
    const Vector3 towards = (eye - o->transform()->position()).Normalized();
    // Both are unit vectors, so a dot product of 1 means that forward points straight at the
    // camera.
    EXPECT_NEAR(Vector3::Dot(o->transform()->forward(), towards), 1.0f, 1e-3f) << o->name();
  }
  EXPECT_FLOAT_EQ(constraint->GetSource(0).weight, 0.5f);               // the scene's weight is kept
  // The label takes over the camera's rotation instead of aiming at its position, so its own start
  // angles of 10 and 30 must be gone.
  EXPECT_NEAR(label->transform()->localEulerAngles().x, 45.0f, 1e-3f);  // tilted like the camera
  EXPECT_NEAR(label->transform()->localEulerAngles().y, 0.0f, 1e-3f);
}
