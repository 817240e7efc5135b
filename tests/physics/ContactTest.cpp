/*
 * Checks which trigger and collision events colliders receive, and that each contact begins and
 * ends exactly once. A ContactLog on an object records what it was told, as text lines and as
 * counters, and the tests compare those records after a number of steps. Several tests share a
 * scene in which a ball glides through a trigger box and change one thing about it. Others cover
 * the details of a contact, ignored pairs and layers, and whether events arrive in the same order
 * on every run.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace physics_test {

namespace {

// Sets the velocity anew in each step to keep the glide even, so a step count translates directly
// into a position.
class Drive : public Component {
 public:
  Vector3 velocity;
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

// A ball gliding along x through a trigger box at the origin.
struct PassThrough {
  GameObject* zone;
  GameObject* ball;
  // The logs live on the zone and the ball themselves, so ballLog must not be read once the ball
  // has been destroyed.
  ContactLog* zoneLog;
  ContactLog* ballLog;
};

// The zone spans -1 to 1 and the ball has radius 0.5, so they overlap while the ball's x is
// between -1.5 and 1.5. Starting at -4 and moving 5 × 0.02 = 0.1 a step, it enters after about 25
// steps and is out again after about 55.
PassThrough MakePassThrough() {
  PassThrough p;
  p.zone = GameObject::Create("Zone");
  p.zone->AddComponent<BoxCollider>()->SetTrigger(true);
  p.zone->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
  p.zoneLog = p.zone->AddComponent<ContactLog>();
  p.ball = GameObject::Create("Ball");
  p.ball->transform()->SetPosition({-4, 0, 0});
  p.ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = p.ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  p.ball->AddComponent<Drive>()->velocity = {5, 0, 0};
  p.ballLog = p.ball->AddComponent<ContactLog>();
  return p;
}

}  // namespace

TEST_F(PhysicsTest, TriggerReportsOneEnterAndOneExitToBothSides) {
  PassThrough p = MakePassThrough();
  Steps(80);  // 0.1 a step: 8 units, through the zone and out
  EXPECT_GT(p.ball->transform()->position().x, 3.0f);
  // Comparing the whole list also rules out repeated events and collision lines.
  EXPECT_EQ(p.zoneLog->lines, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
  EXPECT_EQ(p.ballLog->lines, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
  // A trigger never pushes.
  EXPECT_NEAR(p.ball->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformReportsToATrigger) {
  PassThrough p = MakePassThrough();
  // The drive is switched off so that the transform alone moves the body.
  p.ball->GetComponent<Drive>()->SetEnabled(false);
  p.ball->GetComponent<Rigidbody>()->SetKinematic(true);
  for (int i = 0; i <= 80; ++i) {
    p.ball->transform()->SetPosition({-4.0f + 0.1f * static_cast<float>(i), 0, 0});  // a tween, say
    Steps(1);
  }
  EXPECT_EQ(p.zoneLog->lines, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
}

TEST_F(PhysicsTest, TriggerOnAMovingPartOfABodyFollowsThePart) {
  // The target covers z = 2.5 to 3.5, out of reach of the creature's own collider at the origin.
  GameObject* zone = Box("Target", {0, 0, 3}, {1, 1, 1});
  auto* log = zone->AddComponent<ContactLog>();
  GameObject* creature = Ball("Creature", {0, 0, 0});
  creature->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* arm = GameObject::Create("Arm", creature->transform());
  auto* hitbox = arm->AddComponent<SphereCollider>();
  hitbox->SetRadius(0.3f);
  hitbox->SetTrigger(true);
  Steps(2);
  EXPECT_EQ(log->triggerEnters, 0);
  // Only the child moves; the body stays where it is. The hitbox now covers z = 2.2 to 2.8 and
  // overlaps the target.
  arm->transform()->SetLocalPosition({0, 0, 2.5f});  // a strike reaches out
  Steps(1);
  EXPECT_EQ(log->triggerEnters, 1);
  arm->transform()->SetLocalPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(log->triggerExits, 1);
}

TEST_F(PhysicsTest, StaticCollidersDoNotReportToStaticTriggers) {
  PassThrough p = MakePassThrough();
  GameObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  auto* log = wall->AddComponent<ContactLog>();
  // Five steps bring the ball only to x = -3.5, short of the zone, so any line in the logs would
  // come from the wall and the zone, neither of which has a body.
  Steps(5);
  EXPECT_TRUE(log->lines.empty());
  EXPECT_TRUE(p.zoneLog->lines.empty());
}

enum class Leave { DestroyBody, DeactivateBody, DisableCollider };

class LeaveInsideTest : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveInsideTest, ColliderLeavingTheWorldInsideReportsExitOnce) {
  PassThrough p = MakePassThrough();
  // The ball is at x = -4 + 3.6 = -0.4.
  Steps(36);  // inside the zone
  ASSERT_EQ(p.zoneLog->triggerEnters, 1);
  ASSERT_EQ(p.zoneLog->triggerExits, 0);
  switch (GetParam()) {
    // From here on only the zone's log is read, since the ball may be gone.
    case Leave::DestroyBody: Destroy(p.ball); break;
    case Leave::DeactivateBody: p.ball->SetActive(false); break;
    case Leave::DisableCollider: p.ball->GetComponent<SphereCollider>()->SetEnabled(false); break;
  }
  // With just the collider disabled the ball drives on to x = 2.6, past the zone's edge, and that
  // must not bring a second exit.
  Steps(30);
  EXPECT_EQ(p.zoneLog->lines, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveInsideTest,
                         ::testing::Values(Leave::DestroyBody, Leave::DeactivateBody, Leave::DisableCollider));

TEST_F(PhysicsTest, ReenabledColliderInsideEntersAgain) {
  PassThrough p = MakePassThrough();
  p.ball->GetComponent<Drive>()->velocity = {0, 0, 0};
  p.ball->transform()->SetPosition({0, 0, 0});
  Steps(2);
  auto* sphere = p.ball->GetComponent<SphereCollider>();
  // Both calls fall between two steps, so no step runs with the collider off. The change still has
  // to count as leaving and entering again.
  sphere->SetEnabled(false);
  sphere->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(p.zoneLog->triggerEnters, 2);
  EXPECT_EQ(p.zoneLog->triggerExits, 1);
}

TEST_F(PhysicsTest, CollisionEnterReportsTheFirstContactPoint) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* ball = Ball("Ball", {3, 2, -2});
  auto* ballLog = ball->AddComponent<ContactLog>();
  Steps(100);
  // One enter for the whole run: the ball keeps resting on the ground without reporting again. The
  // assertion also guards the access to enters[0] below.
  ASSERT_EQ(ballLog->collisionEnters, 1);
  ASSERT_EQ(groundLog->collisionEnters, 1);
  EXPECT_EQ(ballLog->collisionExits, 0);
  const Collision& hit = ballLog->enters[0];
  EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
  // The ground has no Rigidbody, so there is none to report.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_NEAR(hit.contacts[0].point.x, 3.0f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].point.z, -2.0f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // away from the ground, towards the ball
  EXPECT_LT(hit.relativeVelocity.y, -5.0f);            // falling at about 6 units/s
  // The same contact seen from the other side, with the normal reversed.
  const Collision& seen = groundLog->enters[0];
  EXPECT_EQ(seen.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);

  ball->transform()->SetPosition({3, 5, -2});  // lifted off: the contact ends
  Steps(1);
  EXPECT_EQ(ballLog->collisionExits, 1);
  EXPECT_EQ(groundLog->collisionExits, 1);
  EXPECT_EQ(ballLog->lines.back(), "collision exit Ground");
}

// byPair chooses between ignoring two given colliders and ignoring two whole layers.
struct IgnoreCase {
  const char* name;
  bool byPair;
};

std::ostream& operator<<(std::ostream& out, const IgnoreCase& c) { return out << c.name; }

class IgnoreContactsTest : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreContactsTest, IgnoredContactsLetBodiesPassThrough) {
  GameObject* floor = Ground();
  GameObject* ball = Ball("Ball", {0, 2, 0});
  ball->SetLayer(8);
  auto* log = ball->AddComponent<ContactLog>();
  if (GetParam().byPair) {
    Physics::IgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>());
    // Asked with the arguments swapped, because ignoring must hold in both directions; the layer
    // branch does the same.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*floor->GetComponent<Collider>(), *ball->GetComponent<Collider>()));
  } else {
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  }
  // One second of free fall is about 5 units, which takes the ball from 2 to about -3 when nothing
  // stops it.
  Steps(50);
  EXPECT_LT(ball->transform()->position().y, -2.0f);
  EXPECT_EQ(log->collisionEnters, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, IgnoreContactsTest,
                         ::testing::Values(IgnoreCase{"pair", true}, IgnoreCase{"layers", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoringOnePairKeepsOthersAndCanBeUndone) {
  // Two companions side by side: ignored with each other, both still stand on the floor.
  GameObject* floor = Ground();
  GameObject* a = Ball("A", {0, 0.5f, 0});
  GameObject* b = Ball("B", {0.6f, 0.5f, 0});  // overlapping
  // At 0.6 apart, two balls of radius 0.5 overlap by 0.4, so the solver would push them apart if
  // the pair were not ignored.
  Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
  Steps(30);
  EXPECT_NEAR(a->transform()->position().x, 0.0f, 0.01f);
  EXPECT_NEAR(b->transform()->position().x, 0.6f, 0.01f);
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.03f);
  Physics::IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>(), false);
  Steps(30);
  // Once contacts count again, the balls separate to about the sum of their radii, 1.0.
  EXPECT_GT(b->transform()->position().x - a->transform()->position().x, 0.95f);  // pushed apart
  (void)floor;
}

TEST_F(PhysicsTest, DeliveryOrderIsStableAcrossRuns) {
  auto run = [] {
    // Each run builds its own engine, so nothing carries over from the one before.
    Engine e;
    e.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({10, 1, 10});
    box->SetTrigger(true);
    auto* log = zone->AddComponent<ContactLog>();
    for (int i = 0; i < 6; ++i) {
      GameObject* go = GameObject::Create("B" + std::to_string(i));
      // The height repeats every three balls, so balls 0 and 3 start level and reach the zone in
      // the same step. The order among such simultaneous events is what has to be stable.
      go->transform()->SetPosition({static_cast<float>(i) - 3, 2.0f + 0.05f * static_cast<float>(i % 3), 0});
      go->AddComponent<SphereCollider>();
      go->AddComponent<Rigidbody>();
    }
    e.StepFrames(60, 0.02f);
    return log->lines;
  };
  const auto first = run();
  // Six balls fall right through the trigger, each giving one enter and one exit.
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first, run());
}

}  // namespace physics_test
