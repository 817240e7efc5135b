/*
 * Checks how touches become joystick deflection, and how deflection and powers become body
 * velocity. JoystickTest injects a finger drag and records what onMove raises, while the
 * controller turns the same events into movement that is read back from the rigid body. The
 * remaining tests call the character or the joystick event directly to check stopping, flying,
 * rage and the quake. Many numbers depend on a base speed of 9 and a physics step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Action = Vantor::UiJoystick::e_Action;

namespace {
constexpr int FINGER = 3;
}

class JoystickTest : public BeaverTest {
 protected:
  void SetUp() override {
    // Comes first, since it creates the beaver and the joystick used below.
    BeaverTest::SetUp();
    // In free air: ground friction would shave a little off the velocity the controller sets.
    beaver->transform()->SetPosition({0.0f, 150.0f, 0.0f});
    // Records the latest deflection and the full sequence of actions, so tests can check what the
    // stick raised apart from how the controller reacted.
    joystick->onMove.Subscribe([this](Vector2 v, Action a) {
      last = v;
      actions.push_back(a);
    });
  }
  // A drag from the middle of the screen by offset pixels, held there.
  void Drag(Vector2 offset) {
    const Vector2 start{300.0f, 600.0f};
    Input::InjectTouch(FINGER, TouchPhase::Began, start);
    // The press gets a step of its own so that the drag is measured from start; the five steps
    // after the move carry it through to the body.
    Step();
    Input::InjectTouch(FINGER, TouchPhase::Moved, start + offset);
    Step(5);
  }
  void Release() {
    // The zero position does not count as a deflection; lifting the finger ends the drag wherever
    // it was.
    Input::InjectTouch(FINGER, TouchPhase::Ended, {0.0f, 0.0f});
    Step();
  }
  Vector2 last;
  std::vector<Action> actions;
};

TEST_F(JoystickTest, SpeedFollowsTheLargerAxisOfTheDeflection) {
  // The stick's radius in real pixels: MAX_DISTANCE is given for a screen 2688 high, so at a
  // height of 1344 it is halved.
  const float r = Vantor::UiJoystick::MAX_DISTANCE * engine::Screen::Height() / 2688.0f;
  struct Case {
    Vector2 drag;
    float speedFraction;
  };
  // A full diagonal gives (0.7071, 0.7071): 70.71 % of the speed, not 100 %.
  for (const Case& c : {Case{{r, r}, 0.7071f}, Case{{0.0f, 2.0f * r}, 1.0f}, Case{{-r * 0.5f, 0.0f}, 0.5f}}) {
    Drag(c.drag);
    // The larger axis sets the speed, not the length: a full diagonal has length 1 but moves at
    // 0.7071 x 9 = 6.36. Two radii up are clamped to 1 and give 9, and half a radius to the left
    // gives 4.5.
    EXPECT_NEAR(HorizontalVelocity().Magnitude(), 9.0f * c.speedFraction, 0.02f) << c.drag.x << "," << c.drag.y;
    EXPECT_LE(last.Magnitude(), 1.0001f);
    Release();
  }
}

TEST_F(JoystickTest, DiagonalIsSteeredRelativeToTheCamera) {
  const float r = Vantor::UiJoystick::MAX_DISTANCE * engine::Screen::Height() / 2688.0f;
  Drag({r, r});
  EXPECT_NEAR(last.x, 0.7071f, 0.001f);
  EXPECT_NEAR(last.y, 0.7071f, 0.001f);
  // Camera forward flattened is (0, 0, 0.707) and right (1, 0, 0), not re-normalised.
  const Vector3 dir = HorizontalVelocity().Normalized();
  // 0.7071 of right plus 0.7071 of the flattened forward gives (0.7071, 0, 0.5), which normalises
  // to about (0.816, 0, 0.577). With a re-normalised forward the heading would be an even 45
  // degrees and x would be 0.707.
  const Vector3 expected = Vector3{0.7071f, 0.0f, 0.5f}.Normalized();
  EXPECT_NEAR(dir.x, expected.x, 0.01f);
  EXPECT_NEAR(dir.z, expected.z, 0.01f);
  EXPECT_NEAR(beaver->transform()->forward().x, expected.x, 0.01f);
}

TEST_F(JoystickTest, ReleaseStopsAtOnceAndKeepsTheFacing) {
  Drag({0.0f, 80.0f});
  ASSERT_GT(HorizontalVelocity().Magnitude(), 1.0f);
  // Kept from before the release, because a zero deflection has no direction and must not turn the
  // beaver.
  const Vector3 facing = beaver->transform()->forward();
  Release();
  EXPECT_EQ(controller->pan(), Vector2{});
  EXPECT_NEAR(HorizontalVelocity().Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(beaver->transform()->forward(), facing), 0.0f, 1e-4f);
  EXPECT_EQ(actions.back(), Action::ENDED);
}

TEST_F(JoystickTest, StaticBaseLetsTheDeflectionExceedOneAndTheControllerClampsIt) {
  joystick->isStatic = true;
  // With a fixed base, 400 reference pixels are twice the radius of 200, so the deflection is 2.
  // The speed still stays at 9 because the controller limits it.
  Drag({0.0f, 400.0f * engine::Screen::Height() / 2688.0f});
  EXPECT_NEAR(last.y, 2.0f, 1e-3f);
  EXPECT_NEAR(HorizontalVelocity().Magnitude(), 9.0f, 0.02f);
}

TEST_F(JoystickTest, BaseTrailsTheThumbAtTheRadius) {
  const float r = Vantor::UiJoystick::MAX_DISTANCE * engine::Screen::Height() / 2688.0f;
  Drag({3.0f * r, 0.0f});
  EXPECT_TRUE(joystick->iBg->gameObject()->activeSelf());
  const Vector3 bg = joystick->iBg->transform()->position();
  const Vector3 knob = joystick->iPoint->transform()->position();
  // The thumb is 3 radii from the start at x = 300, and the base follows to 2 radii, exactly one
  // radius behind. The knob sits under the thumb.
  EXPECT_NEAR(bg.x, 300.0f + 2.0f * r, 0.01f);
  EXPECT_NEAR(knob.x, 300.0f + 3.0f * r, 0.01f);
  Release();
  EXPECT_FALSE(joystick->iBg->gameObject()->activeSelf());
}

// The stick was inactive when the finger went down and so never took the drag; the later lift
// belongs to no drag of its own.
TEST_F(JoystickTest, DragBegunWhileInactiveRaisesNoEnd) {
  joystick->gameObject()->SetActive(false);
  Input::InjectTouch(FINGER, TouchPhase::Began, {100.0f, 100.0f});
  Step(2);
  joystick->gameObject()->SetActive(true);
  Release();
  EXPECT_TRUE(actions.empty());
}

TEST_F(JoystickTest, OutsidePlayingTheStickIsIgnoredAndTheLastDeflectionStays) {
  Drag({0.0f, 50.0f});
  const Vector2 held = controller->pan();
  game->SetState(Vantor::Game::States::Home);
  // The lift happens outside Playing, so it does not reset the pan, which must still equal the
  // held value exactly.
  Release();
  EXPECT_EQ(controller->pan(), held);
}

TEST_F(BeaverTest, StoppedBodyIsNotDrivenAndFreezeStopHoldsTheStop) {
  // Raised directly on the event, without a touch, so the controller holds a forward deflection
  // while it is stopped.
  joystick->onMove.Raise(Vector2{0.0f, 1.0f}, Action::EXECUTING);
  controller->Stop(true);
  body->SetVelocity({3.0f, 0.0f, 0.0f});
  Step();
  EXPECT_NEAR(body->velocity().x, 3.0f, 0.05f);  // not reset: only physics acts

  character->Freeze(true);
  // Has no effect while frozen; Freeze(false) is what ends the stop.
  controller->Stop(false);
  EXPECT_TRUE(controller->stopped());
  character->Freeze(false);
  EXPECT_FALSE(controller->stopped());

  // Stops the controller for the given 2 s, hence the checks at 1.9 s and 2.1 s.
  character->UpLevel(2.0f);
  Seconds(1.9f);
  EXPECT_TRUE(controller->stopped());
  Seconds(0.2f);
  EXPECT_FALSE(controller->stopped());
}

TEST_F(BeaverTest, FlyLiftsForThreeSeconds) {
  beaver->transform()->SetPosition({0.0f, 200.0f, 0.0f});  // free air, no landing
  Step();
  const float g = 9.81f * 0.02f;
  character->Fly();
  Step();
  // A force of 250 x 0.02 acting for one step of 0.02 s changes the velocity by 0.1 / mass.
  // Comparing two neighbouring steps cancels whatever speed the take-off gave.
  const float lift = 250.0f * 0.02f * 0.02f / body->mass();  // per step
  float before = body->velocity().y;
  Step();
  EXPECT_NEAR(body->velocity().y - before, lift - g, 1e-3f);
  EXPECT_TRUE(character->isFlying());
  EXPECT_TRUE(animator->GetBool("Fly"));
  // Two steps have already passed, so this reaches 2.94 s and the next wait 3.04 s, on either side
  // of the 3 s limit.
  Seconds(2.9f);
  EXPECT_TRUE(controller->flying());
  Seconds(0.1f);
  EXPECT_FALSE(controller->flying());
  EXPECT_FALSE(animator->GetBool("Fly"));
  before = body->velocity().y;
  Step();
  EXPECT_NEAR(body->velocity().y - before, -g, 1e-3f);
}

// Each use multiplies speed by 1.5 and damage by 10, and later divides its own factor out again.
// At 10.1 s the first has ended while the second still counts, leaving 13.5. If each use restored
// the speed it had found, the first end would give 9 and the second would then leave 13.5 for
// good.
TEST_F(BeaverTest, RageTwiceStacksAndEachUseUndoesItsOwnFactor) {
  character->Rage();
  Seconds(4.0f);
  character->Rage();
  EXPECT_NEAR(controller->Speed(), 9.0f * 2.25f, 1e-4f);
  EXPECT_NEAR(animal->_damage, 100.0f, 1e-3f);
  Seconds(6.1f);
  EXPECT_NEAR(controller->Speed(), 9.0f * 1.5f, 1e-4f);
  Seconds(4.0f);
  EXPECT_NEAR(controller->Speed(), 9.0f, 1e-4f);
  EXPECT_NEAR(animal->_damage, 1.0f, 1e-4f);
  EXPECT_NEAR(animal->_attackRate, 1.0f, 1e-4f);
}

TEST_F(BeaverTest, QuakeShockWaveAtTheFirstContactAfterTheDiveOnly) {
  // A ceiling the jump hits within the first half second, and an enemy within reach.
  engine::GameObject* ceiling = engine::GameObject::Create("Ceiling");
  ceiling->transform()->SetPosition({0.0f, 4.0f, 0.0f});
  // The underside is at 3.75, so the jump touches it before the dive. That contact must not set
  // off the shock wave, which is why no hit is expected at 0.48 s.
  ceiling->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 0.5f, 4.0f});
  Vantor::Health* duckHealth = AddCreature("Duck", {6.0f, 1.0f, 0.0f}, true, 50.0f)->_Health();
  Vantor::Health* friendHealth = AddCreature("Moose", {-6.0f, 1.0f, 0.0f}, false)->_Health();
  Step(10);

  int hits = 0;
  duckHealth->OnDamage.Subscribe([&] { ++hits; });
  character->Quake();
  Seconds(0.48f);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(controller->quaking());
  Seconds(0.04f);
  EXPECT_TRUE(controller->quaking());
  Seconds(2.0f);
  EXPECT_FALSE(controller->quaking());
  EXPECT_EQ(hits, 1);
  // One wave takes 20 from the 50; a second one would leave 10.
  EXPECT_FLOAT_EQ(duckHealth->_Health(), 30.0f);
  EXPECT_TRUE(friendHealth->IsFullHP());  // only enemies are struck
}
