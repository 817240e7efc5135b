/*
 * Builds small scenes from colliders, bakes a navigation mesh from them, and checks path queries,
 * nearest-point queries and agents that walk on it. The geometry hangs below one map object, and
 * adding a NavMeshSurface to that object bakes it, so blocks have to be placed before Bake is
 * called. The queries are static and work on the meshes that are loaded at that moment. AgentTest
 * adds a walker on one side of a closed wall. Heights and edges are checked with tolerances,
 * because the mesh only approximates the colliders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class NavTest : public ::testing::Test {
 protected:
  // Members are initialised in this order: the engine has to exist before systems are added to it
  // and before the map object is created. The engine owns the systems; the pointers only refer to
  // them.
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem(std::make_unique<PhysicsWorld>());
  NavMesh* nav = engine.AddSystem(std::make_unique<NavMesh>());
  GameObject* map = GameObject::Create("Map");

  // The position is the centre of the box: a block at y = -0.5 with height 1 has its top at 0.
  // Being a child of the map is what brings it into the bake.
  GameObject* Block(const char* name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name, map->transform());
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  // A 20 × 10 floor, top at y = 0, x in [-10, 10] and z in [-5, 5].
  void Floor() { Block("Floor", {0, -0.5f, 0}, {20, 1, 10}); }
  // The mesh is ready when this returns; no frame has to run first.
  NavMeshSurface* Bake() { return map->AddComponent<NavMeshSurface>(); }
};

TEST_F(NavTest, PathAcrossOpenFloorIsComplete) {
  Floor();
  ASSERT_NE(Bake()->data(), nullptr);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -3}, {8, 0, 3}, NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_EQ(path.corners().size(), 2u);  // straight line, nothing in the way
  EXPECT_NEAR(path.corners().back().x, 8.0f, 0.1f);
  EXPECT_NEAR(path.corners().back().z, 3.0f, 0.1f);
}

TEST_F(NavTest, PathGoesAroundAWallWithAGap) {
  Floor();
  Block("Wall", {0, 1.5f, -1}, {1, 3, 8});  // z from -5 to 3: the gap is at z > 3
  Bake();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // Start, end and at least one bend around the wall.
  ASSERT_GE(path.corners().size(), 3u);
  // Starts below the lowest z of the floor, so that the first corner replaces it.
  float highest = -10;
  for (Vector3 c : path.corners()) highest = std::max(highest, c.z);
  EXPECT_GT(highest, 3.0f);  // through the gap
}

TEST_F(NavTest, PathIntoAWalledOffAreaIsPartial) {
  Floor();
  Block("Wall", {0, 1.5f, 0}, {1, 3, 10});  // all the way across
  Bake();
  NavMeshPath path;
  // A partial path still counts as success here, so callers have to look at the status to know
  // whether the goal is reached.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // It ends on the near side, against the wall (eroded by the agent radius).
  EXPECT_LT(path.corners().back().x, -0.4f);
  // The wall's near face is at x = -0.5; the path must stop before it, but not more than a unit
  // short.
  EXPECT_GT(path.corners().back().x, -1.5f);
}

TEST_F(NavTest, PathFromOffTheMeshFails) {
  Floor();
  Bake();
  NavMeshPath path;
  // The start is 30 units above the floor, too far to be matched to it. The path is then left
  // invalid and without corners.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 30, 0}, {5, 0, 0}, NavMesh::ALL_AREAS, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
}

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  bool found;
};
// Lets the test framework print a case by its name.
std::ostream& operator<<(std::ostream& out, const SampleCase& c) { return out << c.name; }

class SamplePositionTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

// The heights 0.2 and 0.6 lie on either side of the 0.3 limit. From x = 10.5 the edge near 9.25 is
// about 1.25 away: out of reach at 0.3, within reach at 1.6. From x = 50 it is about 40.75 away,
// more than 38.4.
TEST_P(SamplePositionTest, FindsTheNearestPointWithinTheDistance) {
  Floor();
  Bake();
  const SampleCase c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found);
  // The return value and the flag in the result must agree, on a miss as well.
  EXPECT_EQ(hit.hit, c.found);
  if (c.found) {
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  }
}

// The walkable edge lies an agent radius and a ledge cell in from the floor's edge, near x = 9.25.
INSTANTIATE_TEST_SUITE_P(Points, SamplePositionTest,
                         ::testing::Values(SampleCase{"on_the_floor", {2, 0, 1}, 0.3f, true},
                                           SampleCase{"just_above", {2, 0.2f, 1}, 0.3f, true},
                                           SampleCase{"too_high", {2, 0.6f, 1}, 0.3f, false},
                                           SampleCase{"past_the_edge", {10.5f, 0, 0}, 0.3f, false},
                                           SampleCase{"past_the_edge_wider", {10.5f, 0, 0}, 1.6f, true},
                                           SampleCase{"far_away", {50, 0, 0}, 38.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, MeshFollowsSlopedTerrainFacingUp) {
  // A slope of 15 degrees rises about 2.68 over 10 units.
  const float h = 10.0f * std::tan(15.0f * 3.14159265f / 180.0f);
  const std::vector<Vector3> vertices{{-10, -h, -5}, {10, h, -5}, {-10, -h, 5}, {10, h, 5}};
  GameObject* slope = GameObject::Create("Slope", map->transform());
  // The order of the indices decides which way a triangle faces; here the normals point up.
  slope->AddComponent<MeshCollider>()->SetMesh(vertices, {0, 2, 1, 2, 3, 1});
  Bake();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({4, 1.5f, 0}, hit, 1.0f));
  // At x = 4 the slope is about 1.07 high, so the probe at 1.5 finds it within its reach of 1.
  EXPECT_NEAR(hit.position.y, 4 * h / 10, 0.15f);

  // Wound the other way the same triangles face down: nothing to walk on.
  std::string error;
  EXPECT_EQ(NavMeshData::Build(vertices, {0, 1, 2, 2, 1, 3}, NavMeshBuildSettings{}, error), nullptr);
  EXPECT_NE(error.find("walkable"), std::string::npos);
}

TEST_F(NavTest, DisabledMapUnloadsItsMesh) {
  Floor();
  Bake();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f));
  // The surface sits on the map object itself, so switching the object off takes the mesh out of
  // the queries.
  map->SetActive(false);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f));
  map->SetActive(true);  // built once, loaded again
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f));
}

TEST_F(NavTest, MovingBodiesAndTriggersAreNotGround) {
  Floor();
  // The crate and the zone each fill the space from y = 0 to 1. If either counted as ground, the
  // mesh there would be at 1 or missing, beyond the 0.3 reach of the probes below.
  GameObject* crate = Block("Crate", {5, 0.5f, 0}, {3, 1, 3});
  // Has to be added before the bake, which is when the colliders are sorted into ground and not
  // ground.
  crate->AddComponent<Rigidbody>();
  Block("Zone", {-5, 0.5f, 0}, {3, 1, 3})->GetComponent<BoxCollider>()->SetTrigger(true);
  Bake();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.3f));  // floor under the crate
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.3f));
}

TEST_F(NavTest, EmptyMapReportsAnErrorAndLoadsNothing) {
  // The map has no colliders below it, so the component is still created but holds no data.
  NavMeshSurface* surface = Bake();
  EXPECT_EQ(surface->data(), nullptr);
  EXPECT_TRUE(nav->loaded().empty());
}

// The wall at x = 0 crosses the whole floor, so the agent on the left cannot walk to the right
// half.
class AgentTest : public NavTest {
 protected:
  NavMeshAgent* agent = nullptr;
  void SetUp() override {
    Floor();
    Block("Wall", {0, 1.5f, 0}, {1, 3, 10});
    Bake();
    GameObject* walker = GameObject::Create("Walker");
    // Placed 0.3 above the floor, before the agent is added, because the agent looks for the mesh
    // near where it stands.
    walker->transform()->SetPosition({-8, 0.3f, 0});
    agent = walker->AddComponent<NavMeshAgent>();
  }
  Vector3 At() const { return agent->transform()->position(); }
};

TEST_F(AgentTest, SnapsOntoTheMeshAndWalksToItsDestination) {
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(At().y, 0.0f, 0.15f);
  ASSERT_TRUE(agent->SetDestination({-3, 0, 2}));
  EXPECT_TRUE(agent->hasPath());
  // From (-8, 0) to (-3, 2) is 5 along x and 2 along z, about 5.39.
  EXPECT_NEAR(agent->remainingDistance(), std::sqrt(25.0f + 4.0f), 0.2f);
  engine.StepFrames(50, 0.02f);  // one second: accelerating to 3.5, so at most 3.5 units on
  EXPECT_LT(Vector3::Distance(At(), {-8, 0, 0}), 3.5f);
  EXPECT_GT(Vector3::Distance(At(), {-8, 0, 0}), 2.0f);
  EXPECT_GT(agent->velocity().Magnitude(), 1.0f);
  // Four seconds in total, ample for 5.39 units at 3.5 per second.
  engine.StepFrames(150, 0.02f);
  EXPECT_NEAR(At().x, -3.0f, 0.05f);
  EXPECT_NEAR(At().z, 2.0f, 0.05f);
  // Arriving clears the path, so hasPath tells whether the agent is still under way.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  // It turned to face where it went.
  const Vector3 facing = agent->transform()->forward();
  // A dot product of 0.95 allows about 18 degrees off the direction of travel.
  EXPECT_GT(Vector3::Dot(facing, Vector3{5, 0, 2}.Normalized()), 0.95f);
}

// A destination behind the wall is accepted, and the agent stops where the partial path ends, in
// the same range as in the path test above.
TEST_F(AgentTest, PartialDestinationIsFollowedToTheWall) {
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  engine.StepFrames(300, 0.02f);
  EXPECT_LT(At().x, -0.4f);
  EXPECT_GT(At().x, -1.5f);
}

TEST_F(AgentTest, ResetPathStopsAndWarpMovesOntoTheMesh) {
  agent->SetDestination({-3, 0, 2});
  engine.StepFrames(20, 0.02f);
  agent->ResetPath();
  const Vector3 stopped = At();
  engine.StepFrames(20, 0.02f);
  // Compared exactly: after ResetPath the agent must not coast on.
  EXPECT_EQ(At(), stopped);
  EXPECT_FALSE(agent->Warp({40, 0, 0}));  // nowhere near a mesh
  // The height of 0.5 is dropped; the agent lands on the mesh at about 0.
  EXPECT_TRUE(agent->Warp({5, 0.5f, 1}));
  EXPECT_NEAR(At().x, 5.0f, 1e-3f);
  EXPECT_NEAR(At().y, 0.0f, 0.15f);
  // From the far side the old target is behind the wall.
  ASSERT_TRUE(agent->SetDestination({-3, 0, 2}));
  // The same target was reachable before the warp, so a partial path shows that planning starts
  // from the new place.
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(AgentTest, TeleportedAgentCarriesOnFromItsNewPlace) {
  ASSERT_TRUE(agent->SetDestination({-3, 0, 2}));
  engine.StepFrames(10, 0.02f);
  // Sets the transform directly, without Warp and without asking for the destination again; the
  // agent must still get there.
  agent->transform()->SetPosition({-5, 0, -3});  // moved by someone else
  engine.StepFrames(200, 0.02f);
  EXPECT_NEAR(At().x, -3.0f, 0.05f);
  EXPECT_NEAR(At().z, 2.0f, 0.05f);
}

TEST_F(AgentTest, StoppedAgentHoldsItsPath) {
  ASSERT_TRUE(agent->SetDestination({-3, 0, 2}));
  // Stopping is a pause, unlike ResetPath: the path is kept, and walking resumes without a new
  // SetDestination.
  agent->SetStopped(true);
  engine.StepFrames(30, 0.02f);
  EXPECT_NEAR(At().x, -8.0f, 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  engine.StepFrames(200, 0.02f);
  EXPECT_NEAR(At().x, -3.0f, 0.05f);
}

}  // namespace
