/*
 * Runs rigid bodies through fixed steps of 0.02 s and compares where they end up with values
 * worked out by hand. The tests cover gravity, force modes, kinematic movement, changes made
 * through the transform, constraints, interpolation, compound bodies and friction. Small
 * components act from FixedUpdate where a force or velocity has to be given anew in every step.
 * Tests usually advance with Steps, while those about drawing between steps choose their own frame
 * length through StepFrames.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"

namespace physics_test {

namespace {

// Adds the same force in each fixed step, so the contributions build up over a run. It needs a
// Rigidbody on the same object, because the result of GetComponent is used directly.
class ForceEveryStep : public Component {
 public:
  Vector3 force;
  ForceMode mode = ForceMode::Force;
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force, mode); }
};

// Overwrites the velocity in each step, so whatever the previous step did to it does not carry
// over.
class DriveEveryStep : public Component {
 public:
  Vector3 velocity;
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

// Steers like the beaver: turns the body to face its heading and sets its velocity every step.
class SteerEveryStep : public Component {
 public:
  Vector3 velocity;
  void FixedUpdate() override {
    // The rotation goes through the transform while the velocity goes to the body. With
    // interpolation on, the transform holds a drawn position that lags the body, and turning it
    // must not pull the body back there.
    transform()->SetRotation(Quaternion::LookRotation(velocity));
    GetComponent<Rigidbody>()->SetVelocity(velocity);
  }
};

}  // namespace

TEST_F(PhysicsTest, BodyTurnedByCodeEveryStepStillMovesAtItsSpeed) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  ball->AddComponent<SteerEveryStep>()->velocity = {-6, 0, -2.4f};
  // 150 frames of 1/75 s make 2 s. A frame is about 0.0133 s against a step of 0.02 s, so some
  // frames run no step at all.
  engine.StepFrames(150, 1.0f / 75.0f);  // frames shorter than the step: drawn between steps
  const float travelled = Vector3{rb->position().x, 0, rb->position().z}.Magnitude();
  // The speed is about 6.46, so 2 s give about 12.92 units. One step covers about 0.13, so the
  // tolerance allows for the last step falling just outside the run.
  EXPECT_NEAR(travelled, Vector3(-6, 0, -2.4f).Magnitude() * 2.0f, 0.2f);
}

TEST_F(PhysicsTest, DroppedBodyComesToRestOnTheGround) {
  Ground();
  GameObject* ball = Ball("Ball", {1, 3, 2});
  // Four seconds, while the drop of 2.5 units takes about 0.7 s, so there is ample time to settle.
  Steps(200);
  auto* rb = ball->GetComponent<Rigidbody>();
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->transform()->position().x, 1.0f, 0.01f);
  EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
}

TEST_F(PhysicsTest, ARestingBodySleepsAndWakesWhenAStaticColliderJumpsPastIt) {
  Ground();
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  // A box without a Rigidbody is static, so only the crate can fall asleep; the lid below stays a
  // plain static collider.
  auto* rb = crate->AddComponent<Rigidbody>();
  GameObject* lid = Box("Lid", {0, -3, 0}, {4, 0.1f, 4});
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  // The lid touches the crate at neither end of the jump: the crate spans y = 0 to 1 and the lid
  // arrives at 2.95 to 3.05. Only the stretch between the two places covers the crate, and that
  // has to be enough to wake it.
  lid->transform()->SetPosition({0, 3, 0});  // from under the ground to over the crate at once
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, FallFollowsGravity) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  Steps(50);  // one second of free fall
  // Semi-implicit Euler: the sum of 50 steps of 9.81 × 0.02.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
  // Step n moves the body by 9.81 × 0.02 × n × 0.02, and the numbers 1 to 50 add up to 1275, so
  // the fall is about 5.003. The exact formula for one second gives 4.905, which is far outside
  // the tolerance, so this pins down the integration order.
  EXPECT_NEAR(ball->transform()->position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
}

TEST_F(PhysicsTest, VelocitySetEveryStepMovesAtThatSpeed) {
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->AddComponent<DriveEveryStep>()->velocity = {3, 0, -1};
  Steps(50);
  // 50 steps make one second, so the distance equals the velocity number for number. That also
  // requires the velocity to be set before the first step moves the ball.
  EXPECT_NEAR(ball->transform()->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(ball->transform()->position().z, -1.0f, 1e-4f);
}

struct ForceCase {
  ForceMode mode;
  float mass;
  Vector3 amount;
  Vector3 velocityAfterOneStep;
};

// GoogleTest prints a parameter through this operator when a case fails.
std::ostream& operator<<(std::ostream& out, const ForceCase& c) {
  return out << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass;
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  const ForceCase c = GetParam();
  GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, c.mass);
  auto* rb = ball->GetComponent<Rigidbody>();
  // With gravity off and the ball starting at rest, the velocity after the step is exactly what
  // the force added.
  rb->SetUseGravity(false);
  rb->AddForce(c.amount, c.mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, c.velocityAfterOneStep.y, 1e-4f);
}

// The modes differ in whether they divide by mass and whether they multiply by the step time. An
// impulse of 2 on mass 4 gives 0.5, while VelocityChange on the same mass keeps its full 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{ForceMode::Impulse, 1, {0, 2, 0}, {0, 2, 0}},  // a jump of 2 on a mass-1 body
                      ForceCase{ForceMode::Impulse, 4, {0, 2, 0}, {0, 0.5f, 0}},
                      ForceCase{ForceMode::VelocityChange, 4, {2, 0, 0}, {2, 0, 0}},
                      ForceCase{ForceMode::Force, 2, {10, 0, 0}, {0.1f, 0, 0}},           // 10 / 2 × 0.02
                      ForceCase{ForceMode::Acceleration, 2, {10, 0, 0}, {0.2f, 0, 0}}));  // 10 × 0.02

TEST_F(PhysicsTest, ImpulseActsAtOnceBeforeAnyStep) {
  GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, 1.0f);
  auto* rb = ball->GetComponent<Rigidbody>();
  // No step runs before the check, so the impulse must change the velocity within the call: 15 / 1
  // = 15.
  rb->AddForce({0, 15, 0}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(rb->velocity().y, 15.0f);
}

TEST_F(PhysicsTest, ContinuousForceAndExtraGravityAccumulateOverSteps) {
  // Lift: an upward force of 2 × mass × g cancels gravity and lifts at g.
  GameObject* flyer = Ball("Flyer", {0, 0, 0}, 0.5f, 3.0f);
  // The lift is 58.86 against a weight of 3 × 9.81 = 29.43. The remaining 29.43 on mass 3
  // accelerates upwards at 9.81, which gives 9.81 after one second.
  flyer->AddComponent<ForceEveryStep>()->force = {0, 2 * 3 * 9.81f, 0};
  // Extra gravity as an acceleration doubles the fall whatever the mass.
  GameObject* heavy = Ball("Heavy", {10, 0, 0}, 0.5f, 7.0f);
  auto* pull = heavy->AddComponent<ForceEveryStep>();
  pull->force = {0, -9.81f, 0};
  pull->mode = ForceMode::Acceleration;
  Steps(50);
  EXPECT_NEAR(flyer->GetComponent<Rigidbody>()->velocity().y, 9.81f, 1e-2f);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().y, -2 * 9.81f, 1e-2f);
}

// The parameter picks the way of moving: true uses MovePosition, false writes the transform.
class KinematicMoveTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicMoveTest, KinematicBodyFollowsWhereItIsMovedAndPushes) {
  const bool byMovePosition = GetParam();
  Ground();
  GameObject* ball = Ball("Ball", {2, 0.5f, 0});
  GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = pusher->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  // i ends at 49, so the last target is x = 4.9. Moving 0.1 a step, the box's front face reaches
  // the ball's near side at 1.5 when i is 10 and pushes it from there.
  for (int i = 0; i < 50; ++i) {
    const Vector3 to{0.1f * static_cast<float>(i), 0.5f, 0};
    if (byMovePosition) {
      rb->MovePosition(to);
    } else {
      pusher->transform()->SetPosition(to);
    }
    Steps(1);
  }
  EXPECT_FLOAT_EQ(rb->position().x, 4.9f);  // not moved by gravity or the ball
  EXPECT_NEAR(pusher->transform()->position().x, 4.9f, 1e-5f);
  // The front face ends at 4.9 + 0.5 = 5.4, so a ball that was pushed rather than passed through
  // has its centre beyond 5.3.
  EXPECT_GT(ball->transform()->position().x, 5.3f);  // pushed ahead of the box
}

INSTANTIATE_TEST_SUITE_P(Ways, KinematicMoveTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MovePosition" : "Transform"; });

TEST_F(PhysicsTest, SwitchingKinematicFreezesAndReleasesTheBody) {
  GameObject* ball = Ball("Ball", {0, 10, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  Steps(10);
  rb->SetKinematic(true);
  const float y = ball->transform()->position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
  rb->SetKinematic(false);
  Steps(10);
  // Even starting again from rest, ten steps fall 9.81 × 0.0004 × 55, about 0.22, so the check
  // holds whether or not the earlier speed survives the kinematic phase.
  EXPECT_LT(ball->transform()->position().y, y - 0.1f);
}

TEST_F(PhysicsTest, TransformMovedByCodeIsPickedUp) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  Steps(20);
  ball->transform()->SetPosition({10, 3, -4});  // a teleport
  Steps(1);
  // The body has to take over the new place instead of writing its old one back, and the y check
  // shows that it falls on from there within the same step.
  EXPECT_NEAR(ball->transform()->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(ball->transform()->position().z, -4.0f, 1e-4f);
  EXPECT_LT(ball->transform()->position().y, 3.0f);
  Steps(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ScalingABodyScalesItsColliders) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  // The zone has no body of its own; its trigger belongs to the ball's and takes its scale from
  // the parent.
  GameObject* zone = GameObject::Create("Zone", ball->transform());
  auto* sensor = zone->AddComponent<SphereCollider>();
  sensor->SetTrigger(true);
  Steps(10);
  ball->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});  // shrinking, as before a teleport
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.03f);
  std::vector<Collider*> found;
  // The halved radius is 0.25. This probe reaches in to z = 0.3 and misses, though it would touch
  // a ball of the old radius 0.5, while the next one reaches in to 0.1 and finds both colliders.
  // Both stay above the ground, down to y = 0.15.
  Physics::OverlapSphere({0, 0.25f, 0.4f}, 0.1f, found);
  EXPECT_TRUE(found.empty());  // neither the ball nor its trigger reaches that far any more
  Physics::OverlapSphere({0, 0.25f, 0.2f}, 0.1f, found);
  EXPECT_EQ(found.size(), 2u);
}

TEST_F(PhysicsTest, FrozenRotationDoesNotTurn) {
  GameObject* free = Ball("Free", {0, 0, 0});
  GameObject* frozen = Ball("Frozen", {5, 0, 0});
  for (GameObject* go : {free, frozen}) {
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetAngularVelocity({0, 3, 0});
  }
  // Set after the spin was given, so the constraint has to stop a rotation that is already there.
  frozen->GetComponent<Rigidbody>()->SetConstraints(FREEZE_ROTATION);
  Steps(10);
  // 3 rad/s for 0.2 s is 0.6 rad, about 34 degrees; the limit of 20 leaves room for damping.
  EXPECT_GT(Quaternion::Angle(free->transform()->rotation(), Quaternion::Identity()), 20.0f);
  EXPECT_LT(Quaternion::Angle(frozen->transform()->rotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(PhysicsTest, InterpolationDrawsBetweenTheLastTwoSteps) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  engine.StepFrames(4, 0.01f);  // two physics steps: the body is at x = 0.04
  EXPECT_NEAR(rb->position().x, 0.04f, 1e-5f);
  EXPECT_NEAR(ball->transform()->position().x, 0.02f, 1e-5f);  // drawn at the start of the step's span
  // The drawn position blends from the previous step's x = 0.02 to the latest 0.04 as the time
  // since the last step grows from 0 to 0.02 s. After 0.01 s it is 0.03, always behind the body
  // itself.
  engine.Frame(0.01f);                                         // halfway to the next step
  EXPECT_NEAR(ball->transform()->position().x, 0.03f, 1e-5f);
}

TEST_F(PhysicsTest, CompoundBodyCarriesChildCollidersAndCopiesAreIndependent) {
  Ground();
  GameObject* cart = GameObject::Create("Cart");
  cart->transform()->SetPosition({0, 2, 0});
  cart->AddComponent<Rigidbody>();
  cart->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});
  GameObject* wheel = GameObject::Create("Wheel", cart->transform());
  wheel->transform()->SetLocalPosition({0, -0.5f, 0});
  wheel->AddComponent<SphereCollider>()->SetRadius(0.25f);
  // Copied before any step has run, so both carts fall from the same height. The loop below then
  // checks that the copy's colliders belong to the copy's own body and not to the original's.
  GameObject* copy = Instantiate(*cart, Vector3{6, 2, 0}, Quaternion::Identity());
  Steps(150);
  for (GameObject* go : {cart, copy}) {
    auto* box = go->GetComponent<BoxCollider>();
    auto* sphere = go->GetComponentInChildren<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(box->attachedRigidbody(), go->GetComponent<Rigidbody>());
    EXPECT_EQ(sphere->attachedRigidbody(), go->GetComponent<Rigidbody>());
    // Rests on the wheel: its bottom at 0, the body 0.75 above it.
    EXPECT_NEAR(go->transform()->position().y, 0.75f, 0.05f);
  }
  EXPECT_NEAR(copy->transform()->position().x, 6.0f, 0.05f);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyJoinsIt) {
  GameObject* go = GameObject::Create("Late");
  auto* sphere = go->AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  // Attachment is settled as soon as components are added or disabled; no step runs in this test.
  auto* rb = go->AddComponent<Rigidbody>();
  EXPECT_EQ(sphere->attachedRigidbody(), rb);
  rb->SetEnabled(false);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
}

// A ball that cannot roll on a 20-degree slope (rise 0.36 per metre): on ground of the default
// grip the pair's 0.25 lets it slide away; on soil of grip 1 the pair's 0.5 holds it.
TEST_F(PhysicsTest, AGroundsGripHoldsAPieceOnASlopeOrLetsItSlide) {
  for (const float grip : {0.5f, 1.0f}) {
    SCOPED_TRACE(grip);
    // The pairs stand at x = 50 and x = 100. The slopes are 40 wide, which leaves a gap of 10
    // between them.
    const float x = 100.0f * grip;  // each pair far from the other
    GameObject* slope = Box("Slope", {x, -0.5f, 0}, {40, 1, 40});
    slope->transform()->SetLocalEulerAngles({20.0f, 0, 0});
    slope->GetComponent<Collider>()->SetFriction(grip);
    GameObject* ball = Ball("Piece", {x, 0.8f, 0}, 0.3f);
    // Without this the ball would roll down however good the grip is, and friction could not be
    // told apart.
    ball->GetComponent<Rigidbody>()->SetConstraints(FREEZE_ROTATION);
    // Half a second lets the ball land, so the distance below measures sliding only and not the
    // drop.
    Steps(25);
    const Vector3 landed = ball->transform()->position();
    Steps(100);
    const float slid = Vector3::Distance(ball->transform()->position(), landed);
    if (grip < 1.0f) {
      // With 0.25 the pull left over is 9.81 × (sin 20° - 0.25 × cos 20°), about 1.05 units/s²,
      // which makes about 2 units in the two seconds measured.
      EXPECT_GT(slid, 1.0f);
    } else {
      EXPECT_LT(slid, 0.05f);
    }
  }
}

}  // namespace physics_test
