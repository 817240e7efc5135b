#include <gtest/gtest.h>

#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "src/creatures/AgentController.h"
#include "tests/player/BeaverFixture.h"

using engine::Vector3;
using Vantor::AgentController;

namespace damworks_test {

// A floating floor of 20 × 10 (top at y = 50, x in [-10, 10], z in [-5, 5]), cut across by a wall
// at x = 0 when asked, with its navigation mesh built, and an agent on it.
class AgentControllerTest : public BeaverTest {
 protected:
  static constexpr float TOP = 50.0f;

  void Build(bool wall) {
    engine->AddSystem(std::make_unique<engine::NavMesh>());
    engine::World& world = engine->world();
    world.Suspend();
    map = engine::GameObject::Create("NavMap");
    Block("Floor", {0, TOP - 0.5f, 0}, {20, 1, 10});
    if (wall) Block("Wall", {0, TOP + 1.5f, 0}, {1, 3, 10});
    map->AddComponent<engine::NavMeshSurface>();
    world.Resume(map);
    // One suspension per tree: the walker wakes after the map it stands on.
    world.Suspend();
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    walker->transform()->SetPosition({-5, TOP + 0.2f, 0});
    agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(4.0f);
    controller = walker->AddComponent<AgentController>();
    world.Resume(walker);
    Step();
  }
  void Block(const char* name, Vector3 at, Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name, map->transform());
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  engine::GameObject* map = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  AgentController* controller = nullptr;
};

TEST_F(AgentControllerTest, SnapsOntoTheMeshWideningItsSearchAndGivesUpFarAway) {
  Build(false);
  EXPECT_NEAR(controller->transform()->position().y, TOP, 0.3f);  // snapped when started
  struct Case {
    Vector3 from;
    bool found;
  };
  for (const Case& c : {Case{{3, TOP + 0.2f, 2}, true}, Case{{3, TOP + 12.0f, 2}, true}, Case{{40, TOP, 0}, true},
                        Case{{3, TOP + 200.0f, 2}, false}}) {
    const Vector3 p = AgentController::FindClosestNavPoint(c.from, AgentController::SNAP_RADIUS);
    EXPECT_EQ(p.SqrMagnitude() > 0.0f, c.found) << c.from.x << "," << c.from.y;
    if (c.found) { EXPECT_NEAR(p.y, TOP, 0.3f); }
  }
  // Far from any mesh it stays where it is rather than jumping to the world's origin.
  controller->transform()->SetPosition({3, TOP + 200.0f, 2});
  controller->TpOnSurface();
  EXPECT_FLOAT_EQ(controller->transform()->position().y, TOP + 200.0f);
}

TEST_F(AgentControllerTest, APartialPathLeadsToItsLastCornerAndAMissedTargetToTheMeshNearIt) {
  Build(true);
  controller->GoTo({5, TOP, 0}, false, 0.0f);  // behind the wall
  ASSERT_TRUE(agent->hasPath());
  EXPECT_LT(agent->destination().x, -0.4f);
  EXPECT_GT(agent->destination().x, -1.5f);
  Seconds(3.0f);
  EXPECT_LT(controller->transform()->position().x, -0.4f);
  EXPECT_GT(controller->transform()->position().x, -1.6f);
  controller->SetDestination({-5, TOP + 300.0f, 0});  // no mesh anywhere near: no path
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(AgentControllerTest, GoToIgnoresNewTargetsDuringItsCoolDownAndSpeedChangesWearOff) {
  Build(false);
  controller->GoTo({5, TOP, 2}, false, 2.0f);
  EXPECT_NEAR(agent->destination().x, 5.0f, 0.1f);
  Seconds(1.0f);
  controller->GoTo({-8, TOP, -2}, false, 2.0f);
  EXPECT_NEAR(agent->destination().x, 5.0f, 0.1f);  // ignored
  controller->GoTo({8, TOP, -2}, false, 0.0f);      // no cool-down asked: always taken
  EXPECT_NEAR(agent->destination().x, 8.0f, 0.1f);
  controller->GoTo({5, TOP, 2}, false, 2.0f);
  Seconds(1.0f);
  controller->GoTo({-8, TOP, -2}, false, 2.0f);
  EXPECT_NEAR(agent->destination().x, 5.0f, 0.1f);
  Seconds(1.1f);
  controller->GoTo({-8, TOP, -2}, false, 2.0f);
  EXPECT_NEAR(agent->destination().x, -8.0f, 0.1f);

  controller->SetSpeed(9.0f, false, 1.0f);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 9.0f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 4.0f);
  controller->SetSpeed(2.0f, true, 0.0f);
  controller->GoTo({5, TOP, 2}, true, 0.0f);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 2.0f);
}

}  // namespace damworks_test
