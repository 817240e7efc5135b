/*
 * Saves a map with a navigation surface and an agent to scene text, reads it back as a prefab,
 * instantiates it, and compares the copy with the original setting by setting. The comparison runs
 * through a table of getters that are applied to both maps. Afterwards it checks that the copy has
 * a mesh a path can be found on, and that a field of the wrong type makes the read fail with an
 * error naming it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneReader.h"
#include "engine/assets/SceneWriter.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

// A map with its walkable floor and a wandering creature, as generated map templates hold them.
TEST(NavSceneTypesTest, SurfaceAndAgentSettingsSurviveAFileAndInstantiate) {
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(std::make_unique<NavMesh>());

  GameObject* map = GameObject::Create("Map");
  GameObject* floor = GameObject::Create("Floor", map->transform());
  // A box 1 high centred at y = -0.5 has its top at y = 0, so the walkable plane covers x from -10
  // to 10 and z from -5 to 5.
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({20, 1, 10});
  auto* surface = map->AddComponent<NavMeshSurface>();
  // The six values differ from one another, so two fields swapped in the file would show up as a
  // mismatch.
  NavMeshBuildSettings settings;
  settings.agentRadius = 0.3f;
  settings.agentHeight = 1.2f;
  settings.agentClimb = 0.25f;
  settings.agentSlope = 30.0f;
  settings.cellSize = 0.2f;
  settings.cellHeight = 0.1f;
  surface->SetSettings(settings);
  surface->SetLayerMask(0x0Fu);

  GameObject* beaver = GameObject::Create("Beaver", map->transform());
  auto* agent = beaver->AddComponent<NavMeshAgent>();
  agent->SetSpeed(2.5f);
  agent->SetAngularSpeed(360.0f);
  agent->SetAcceleration(12.0f);
  agent->SetRadius(0.35f);
  agent->SetStoppingDistance(0.6f);
  agent->SetAutoBraking(false);
  agent->SetUpdateRotation(false);
  agent->SetStopped(true);

  std::string text, error;
  // Only the root is passed; the floor and the creature have to follow as its children.
  ASSERT_TRUE(SceneWriter().Write({map}, text, error)) << error;
  auto prefab = SceneReader::Read(text, "Maps/Test/Map0", error);
  ASSERT_TRUE(prefab) << error << "\n" << text;
  map->SetActive(false);  // only the copy's mesh stays loaded
  GameObject* copy = Instantiate(*prefab->Root());

  using Get = std::function<float(GameObject*)>;
  const auto surfaceOf = [](GameObject* m) { return m->GetComponent<NavMeshSurface>(); };
  // Looks the creature up by name under the given map, so the copy must have kept both the
  // hierarchy and the names.
  const auto agentOf = [](GameObject* m) {
    return m->transform()->Find("Beaver")->gameObject()->GetComponent<NavMeshAgent>();
  };
  // Each getter returns a float so that one table holds numbers, flags and the mask; the mask 0x0F
  // becomes 15, which a float holds exactly.
  const std::vector<std::pair<const char*, Get>> cases = {
      {"agentRadius", [&](GameObject* m) { return surfaceOf(m)->settings().agentRadius; }},
      {"agentHeight", [&](GameObject* m) { return surfaceOf(m)->settings().agentHeight; }},
      {"agentClimb", [&](GameObject* m) { return surfaceOf(m)->settings().agentClimb; }},
      {"agentSlope", [&](GameObject* m) { return surfaceOf(m)->settings().agentSlope; }},
      {"cellSize", [&](GameObject* m) { return surfaceOf(m)->settings().cellSize; }},
      {"cellHeight", [&](GameObject* m) { return surfaceOf(m)->settings().cellHeight; }},
      {"layerMask", [&](GameObject* m) { return static_cast<float>(surfaceOf(m)->layerMask()); }},
      {"speed", [&](GameObject* m) { return agentOf(m)->speed(); }},
      {"angularSpeed", [&](GameObject* m) { return agentOf(m)->angularSpeed(); }},
      {"acceleration", [&](GameObject* m) { return agentOf(m)->acceleration(); }},
      {"radius", [&](GameObject* m) { return agentOf(m)->radius(); }},
      {"stoppingDistance", [&](GameObject* m) { return agentOf(m)->stoppingDistance(); }},
      {"autoBraking", [&](GameObject* m) { return agentOf(m)->autoBraking() ? 1.0f : 0.0f; }},
      {"updateRotation", [&](GameObject* m) { return agentOf(m)->updateRotation() ? 1.0f : 0.0f; }},
      {"isStopped", [&](GameObject* m) { return agentOf(m)->isStopped() ? 1.0f : 0.0f; }},
  };
  for (const auto& [field, get] : cases) EXPECT_FLOAT_EQ(get(copy), get(map)) << field;

  // The copy built its mesh when enabled, after the file's settings were in place.
  const NavMeshData* data = surfaceOf(copy)->data();
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->settings().agentRadius, 0.3f);
  EXPECT_FLOAT_EQ(data->settings().cellSize, 0.2f);
  NavMeshPath path;
  // Both ends lie 2 units inside the floor's edges, well clear of the 0.3 agent radius.
  EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -3}, {8, 0, 3}, NavMesh::ALL_AREAS, path));

  // The radius is text where a number belongs.
  const std::string bad =
      R"({"objects": [{"components": [{"type": "NavMeshSurface", "fields": {"settings": {"agentRadius": "wide"}}}]}]})";
  EXPECT_FALSE(SceneReader::Read(bad, "Maps/Test/Bad", error));
  EXPECT_NE(error.find("agentRadius"), std::string::npos) << error;
}
