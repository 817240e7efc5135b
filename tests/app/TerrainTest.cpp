// The shipped map templates' ground: relief, banks sloping into the river's bed, a beach running
// down into the sea, props standing on it and a walkable way from the start to the first site.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/levels/Map.h"

namespace {

constexpr float SEA_LEVEL = -1.5f;  // the sea tile's surface, a map's own height

class MapTerrain : public ::testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("damworks-terrain-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(options.dataDir); }

  // The ground's height under (x, z) of a map standing at origin, or -100 where there is none.
  static float GroundAt(engine::Vector3 origin, float x, float z) {
    engine::RaycastHit hit;
    const engine::Vector3 from = origin + engine::Vector3{x, 30.0f, z};
    if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, 60.0f, engine::LayerMask::GetMask({"Ground"}),
                                  engine::QueryTriggerInteraction::Ignore)) {
      return -100.0f;
    }
    return hit.point.y - origin.y;
  }

  damworks::AppOptions options;
};

TEST_F(MapTerrain, EveryTemplateHasReliefSlopingBanksABeachIntoTheSeaPropsOnTheGroundAndAWayToItsFirstSite) {
  damworks::GameRun run(options);
  ASSERT_TRUE(run.Boot());
  run.engine().RunForGameSeconds(0.5f);
  const auto maps = engine::Resources::LoadAll<engine::Prefab>("Maps");
  ASSERT_GE(maps.size(), 5u * 7u);
  std::vector<engine::GameObject*> copies;
  for (size_t i = 0; i < maps.size(); ++i) {
    copies.push_back(engine::Instantiate(*maps[i].asset->Root(), {1000.0f * static_cast<float>(i + 1), 0, 0},
                                         engine::Quaternion::Identity()));
  }
  run.engine().StepFrames(2);
  for (size_t i = 0; i < maps.size(); ++i) {
    SCOPED_TRACE(maps[i].path);
    engine::GameObject* map = copies[i];
    const engine::Vector3 o = map->transform()->position();
    const engine::Transform* ground = map->transform()->Find("Land/Ground");
    ASSERT_NE(ground, nullptr);
    const auto* collider = ground->gameObject()->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider && !collider->indices().empty()) << "the drawn ground is the ground walked on";

    // Relief on the land: hills and swells well above the river's water, away from its banks.
    const engine::Transform* river = map->transform()->Find("Land/RiverPiece");
    ASSERT_NE(river, nullptr);
    const float riverZ = river->localPosition().z, water = river->localPosition().y;
    float highest = -100.0f, lowest = 100.0f;
    for (const engine::Vector3& p : collider->vertices()) {
      if (std::max(std::fabs(p.x), std::fabs(p.z)) > 36.0f || std::fabs(p.z - riverZ) < 10.0f) continue;
      highest = std::max(highest, p.y);
      lowest = std::min(lowest, p.y);
    }
    EXPECT_GT(highest - lowest, 2.0f) << "the land is flat";

    // The banks slope down into a bed well under the water, without a step a beaver cannot climb.
    for (const float x : {-20.0f, 20.0f}) {
      EXPECT_LT(GroundAt(o, x, riverZ), water - 1.5f) << "the river's bed at x " << x;
      float last = GroundAt(o, x, riverZ);
      for (float dz = 0.5f; dz <= 9.0f; dz += 0.5f) {
        const float h = GroundAt(o, x, riverZ + dz);
        EXPECT_LT(std::fabs(h - last), 0.6f) << "a cut bank at x " << x << ", " << dz << " m from the river's middle";
        last = h;
      }
      EXPECT_GT(last, water) << "the bank rises out of the water at x " << x;
    }

    // The land runs down a beach into the sea on every side: above the sea at the shore, under it
    // beyond, and no cliff on the way. The sea floor is only drawn; made solid here for the rays.
    engine::Transform* seaFloor = map->transform()->Find("Land/SeaFloor");
    ASSERT_NE(seaFloor, nullptr);
    seaFloor->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    seaFloor->gameObject()->AddComponent<engine::MeshCollider>()->SetSharedMesh(
        seaFloor->gameObject()->GetComponent<engine::MeshRenderer>()->mesh());
    run.engine().StepFrames(1);
    for (const engine::Vector3 out : {engine::Vector3{1, 0, 0}, engine::Vector3{-1, 0, 0}}) {
      const float z = riverZ - 20.0f;
      float last = GroundAt(o, out.x * 30.0f, z), lowest = last;
      EXPECT_GT(last, SEA_LEVEL) << "inland at x " << out.x * 30.0f;
      for (float d = 30.5f; d <= 54.0f; d += 0.5f) {
        const float h = GroundAt(o, out.x * d, z);
        EXPECT_LT(std::fabs(h - last), 0.6f) << "a cliff at x " << out.x * d;
        last = h;
        lowest = std::min(lowest, h);
      }
      EXPECT_LT(lowest, SEA_LEVEL - 1.0f) << "the beach never meets the sea towards x " << out.x * 54.0f;
    }

    // What the builders set down stands on the ground: not floating over a slope, not sunk into it.
    for (const char* group : {"Breakables", "Decoration", "Village", "Grottos", "Shops"}) {
      const engine::Transform* placed = map->transform()->Find(group);
      if (!placed) continue;
      for (int k = 0; k < placed->childCount(); ++k) {
        const engine::Transform* thing = placed->GetChild(k);
        const engine::Vector3 p = thing->position() - o;
        const float g = GroundAt(o, p.x, p.z);
        EXPECT_LE(p.y, g + 0.15f) << group << "/" << thing->gameObject()->name() << " floats";
        EXPECT_GE(p.y, g - 0.6f) << group << "/" << thing->gameObject()->name() << " is buried";
      }
    }

    // The beaver's respawn point and the first site are joined on the creatures' walkable land.
    auto* dam = map->GetComponent<Vantor::Map>()->_dam.Get();
    ASSERT_TRUE(dam && dam->_Respawn() && !dam->_steps.empty());
    auto* site = dam->_steps[0]->gameObject()->GetComponentInChildren<Vantor::Construction>();
    ASSERT_NE(site, nullptr);
    engine::NavMeshHit from, to;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(dam->_Respawn()->position(), from, 3.0f));
    ASSERT_TRUE(engine::NavMesh::SamplePosition(site->transform()->position(), to, 5.0f));
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::ALL_AREAS, path));
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
  }
}

}  // namespace
