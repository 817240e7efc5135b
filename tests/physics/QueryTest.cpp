/*
 * Checks raycasts and sphere overlaps against colliders placed by hand, so that each expected
 * name, distance and order can be worked out from positions and sizes. The ray tests share one
 * vertical column of objects, and a table varies the origin, range, layer mask and trigger
 * handling. The overlap tests place shapes just inside or just outside the sphere. The last tests
 * move or rescale an object and ask again, since queries must see its current state.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {

namespace {

// Keeps the order of the query, so comparing the result checks order as well as content.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->name());
  return names;
}

}  // namespace

// A column of things above a floor on the footstep layer: the rays look down through them.
class RaycastTest : public PhysicsTest {
 protected:
  // Along the y axis the floor's top is at 0, the rock spans 0 to 1, the site 1.75 to 2.25, the
  // player 3 to 4 and the water 5.9 to 6.1. The distances in the table follow from these numbers.
  // Layer 14 is the bit 0x4000 used by the masks below.
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 14)->SetTag("Grass");
    Box("Rock", {0, 0.5f, 0}, {1, 1, 1}, 0);  // on the floor
    Box("Site", {0, 2, 0}, {2, 0.5f, 2}, LayerMask::NameToLayer("Construction"))
        ->GetComponent<Collider>()
        ->SetTrigger(true);
    GameObject* player = Ball("Player", {0, 3.5f, 0});
    player->SetLayer(LayerMask::NameToLayer("Player"));
    player->GetComponent<Rigidbody>()->SetKinematic(true);
    Box("Water", {0, 6, 0}, {20, 0.2f, 20}, LayerMask::NameToLayer("Water"))
        ->GetComponent<Collider>()
        ->SetTrigger(true);
  }
};

struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  uint32_t mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // nullptr: no hit
  // Not looked at when no hit is expected.
  float distance;
};

std::ostream& operator<<(std::ostream& out, const RayCase& c) { return out << c.name; }

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, HitsTheNearestColliderTheMaskAllows) {
  const RayCase c = GetParam();
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
  if (!c.expected) {
    EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->name() : "");
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The direction is normalized first, because the distance is measured in world units whatever
  // the length of the direction.
  EXPECT_NEAR(hit.point.y, c.origin.y + c.direction.Normalized().y * c.distance, 1e-3f);
}

// All bits except two, so the water and the rock still count.
const uint32_t NOT_PLAYER_OR_SITE = ~LayerMask::GetMask({"Player", "Construction"});

// The nearest allowed surface decides the distance. From y = 5 the player's top at 4 is 1 away,
// and with the player and the site masked out the rock's top at 1 is 4 away. From 2.8 with
// triggers ignored, the site is skipped and the rock is 1.8 away. The footstep ray needs 1.5 to
// reach the floor, so a range of 1 finds nothing. A ray that starts inside the water does not
// report it, and a zero direction hits nothing instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(
        // Footsteps: the ground layer only, through the rock.
        RayCase{"footstep", {0, 1.5f, 0}, {0, -1, 0}, 10, 0x4000, QueryTriggerInteraction::Collide, "Floor", 1.5f},
        RayCase{
            "footstep_too_short", {0, 1.5f, 0}, {0, -1, 0}, 1, 0x4000, QueryTriggerInteraction::Collide, nullptr, 0},
        RayCase{"everything_sees_rock",
                {0, 1.5f, 0},
                {0, -1, 0},
                10,
                0xFFFFFFFFu,
                QueryTriggerInteraction::Collide,
                "Rock",
                0.5f},
        // Swimming test: everything except Player and Construction, past the player and the site.
        RayCase{"not_player_or_site",
                {0, 5, 0},
                {0, -1, 0},
                10,
                NOT_PLAYER_OR_SITE,
                QueryTriggerInteraction::Collide,
                "Rock",
                4},
        RayCase{"all_layers_see_player",
                {0, 5, 0},
                {0, -1, 0},
                10,
                0xFFFFFFFFu,
                QueryTriggerInteraction::Collide,
                "Player",
                1},
        // Buoyancy: straight up against the water layer only; triggers count.
        RayCase{"water_above", {0, 1, 0}, {0, 1, 0}, 20, 1u << 4, QueryTriggerInteraction::Collide, "Water", 4.9f},
        RayCase{
            "water_ignored_trigger", {0, 1, 0}, {0, 1, 0}, 20, 1u << 4, QueryTriggerInteraction::Ignore, nullptr, 0},
        RayCase{"inside_water_sees_nothing",
                {0, 6, 0},
                {0, 1, 0},
                20,
                1u << 4,
                QueryTriggerInteraction::Collide,
                nullptr,
                0},
        RayCase{"site_trigger_ignored",
                {0, 2.8f, 0},
                {0, -1, 0},
                10,
                0xFFFFFFFFu,
                QueryTriggerInteraction::Ignore,
                "Rock",
                1.8f},
        RayCase{"zero_direction", {0, 5, 0}, {0, 0, 0}, 10, 0xFFFFFFFFu, QueryTriggerInteraction::Collide, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, HitReportsNormalBodyAndTag) {
  RaycastHit hit;
  // At x = 3 the ray passes beside the rock and meets the floor alone, which has no body.
  ASSERT_TRUE(Physics::Raycast({3, 1, 0}, {0, -1, 0}, hit, 10, 0x4000));
  EXPECT_TRUE(hit.collider->CompareTag("Grass"));
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Bit 8 selects the player, the one object in the column with a Rigidbody.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 10, 1u << 8));
  EXPECT_EQ(hit.rigidbody, hit.collider->GetComponent<Rigidbody>());
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<RaycastHit> hits;
  // Without further arguments, all layers and triggers count, so the water and the site are listed
  // too.
  Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, hits, 20);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Water", "Player", "Site", "Rock", "Floor"}));
}

TEST_F(PhysicsTest, OverlapSphereFindsExactlyTheTouchingColliders) {
  // Around a sphere of radius 1 at the origin.
  Box("FaceInside", {1.4f, 0, 0}, {1, 1, 1});                         // face at 0.9
  Box("FaceOutside", {-1.6f, 0, 0}, {1, 1, 1});                       // face at 1.1
  Box("CornerOutside", {1.3f, 1.3f, 0}, {1, 1, 1});                   // bounds overlap, corner 1.13 away
  // Unturned, the near face would lie exactly at distance 1. Turned by 45 degrees, an edge points
  // at the centre and comes as near as 1.5 - 0.707 = 0.793.
  GameObject* turned = Box("TurnedInside", {0, 0, 1.5f}, {1, 1, 1});  // edge towards the centre
  turned->transform()->SetEulerAngles({0, 45, 0});
  Ball("BallOutside", {0, -1.6f, 0}, 0.5f);  // gap of 0.1
  Ball("BallTouching", {0, 1.49f, 0}, 0.5f);
  GameObject* capsule = GameObject::Create("CapsuleInside");
  capsule->transform()->SetPosition({0, 0, -2.9f});
  auto* cap = capsule->AddComponent<CapsuleCollider>();
  cap->SetDirection(CapsuleCollider::Z_AXIS);
  cap->SetHeight(4);  // reaches z = -0.9
  GameObject* slope = GameObject::Create("MeshInside");
  // The triangle's long edge runs right below the origin, so its nearest point is 0.95 away. The
  // other mesh has the same shape at 1.05 and stays outside.
  slope->AddComponent<MeshCollider>()->SetMesh({{-5, -0.95f, -5}, {-5, -0.95f, 5}, {5, -0.95f, 5}}, {0, 1, 2});
  GameObject* far = GameObject::Create("MeshOutside");
  far->AddComponent<MeshCollider>()->SetMesh({{-5, -1.05f, -5}, {-5, -1.05f, 5}, {5, -1.05f, 5}}, {0, 1, 2});
  // Created last so that it ends the expected list, which lets the check without triggers simply
  // drop the last name.
  Box("TriggerInside", {-1.2f, 0, 0}, {1, 1, 1})->GetComponent<Collider>()->SetTrigger(true);

  std::vector<Collider*> found;
  Physics::OverlapSphere({0, 0, 0}, 1, found);
  const std::vector<std::string> expected{"FaceInside",    "TurnedInside", "BallTouching",
                                          "CapsuleInside", "MeshInside",   "TriggerInside"};
  EXPECT_EQ(Names(found), expected);  // in creation order

  Physics::OverlapSphere({0, 0, 0}, 1, found, 0xFFFFFFFFu, QueryTriggerInteraction::Ignore);
  std::vector<std::string> solids = expected;
  solids.pop_back();
  EXPECT_EQ(Names(found), solids);

  Collider* some[2];
  // Six colliders match but the buffer holds two: the call fills it and returns the number
  // written, not the number found.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, some, 2), 2);
  EXPECT_EQ(some[0]->name(), "FaceInside");
}

TEST_F(PhysicsTest, OverlapSphereRespectsLayersAndSkipsDisabledColliders) {
  Box("Breakable", {0.5f, 0, 0}, {1, 1, 1}, 11);
  GameObject* off = Box("Off", {-0.5f, 0, 0}, {1, 1, 1}, 11);
  Box("Other", {0, 0.5f, 0}, {1, 1, 1}, 0);
  // All three boxes overlap the sphere, so one is left out by its layer and this one by being
  // disabled. No step runs before the query.
  off->GetComponent<Collider>()->SetEnabled(false);
  std::vector<Collider*> found;
  Physics::OverlapSphere({0, 0, 0}, 0.5f, found, 1u << 11);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Breakable"}));
}

TEST_F(PhysicsTest, QueriesFollowBodiesAfterTheyMove) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
  // One second at 10 units/s puts the ball at x = 10, and its old place must be empty.
  Steps(50);
  std::vector<Collider*> found;
  Physics::OverlapSphere({10, 0, 0}, 0.1f, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"Ball"}));
  Physics::OverlapSphere({0, 0, 0}, 0.1f, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsTest, ScaledObjectsScaleTheirColliders) {
  GameObject* box = Box("Big", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetLocalScale({4, 1, 1});
  Steps(1);
  // Scaled by 4 the box reaches x = 2, so a ray at 1.9 hits it; at scale 1 it ends at 0.5 and the
  // same ray misses.
  EXPECT_TRUE(Physics::Raycast({1.9f, 5, 0}, {0, -1, 0}));
  box->transform()->SetLocalScale({1, 1, 1});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({1.9f, 5, 0}, {0, -1, 0}));
}

}  // namespace physics_test
