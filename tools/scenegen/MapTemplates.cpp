#include "tools/scenegen/MapTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/construction/DamController.h"
#include "src/construction/MultiConstruction.h"
#include "src/creatures/DisableLaveWalls.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Map.h"
#include "src/levels/Teleporter.h"
#include "tools/scenegen/MapAnimals.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/kit/Dam.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The lodges stand this far from the river on the dam's bank.
float LodgeZ(const MapPlan& plan) { return plan.riverZ - RIVER_WIDTH * 0.5f - 24.0f; }

std::shared_ptr<engine::Prefab> WriteGeyser(Kit& kit) {
  return kit.out.Template("Prefabs/Levels/Geyser", [](GameObject& root) {
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->duration = 2.0f;
    p->rateOverTime = 60.0f;
    p->startLifetime = {0.6f, 1.1f};
    p->startSpeed = {6.0f, 10.0f};
    p->startSize = 0.5f;
    p->startColor = Color::FromBytes(200, 240, 255);
    p->gravityModifier = 1.0f;
    p->shape = engine::ParticleShape::Cone;
    p->angle = 12.0f;
    p->radius = 0.4f;
    p->sizeOverLifetimeEnd = 0.3f;
  });
}

// Level triggers at both ends, and on some maps a pair of pads across the river.
void BuildPadsAndTriggers(Kit& kit, GameObject& root, const MapPlan& plan) {
  const float h = plan.halfSize;
  GameObject* triggers = Node(&root, "LevelTriggers");
  for (float z : {-h + 2.0f, h - 2.0f}) {
    Trigger(triggers, z < 0 ? "South" : "North", {0, 1.5f, z}, {2 * h, 4.0f, 2.0f})->AddComponent<Vantor::LevelsTrigger>();
  }
  if (!plan.riverPads) return;
  // A pad on each bank, east of the dam: a way across without swimming.
  GameObject* pads = Node(&root, "Pads");
  const float x = h - 8.0f;
  const float away = RIVER_WIDTH * 0.5f + 4.0f;
  Vantor::Teleporter* ends[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* pad = Trigger(pads, i == 0 ? "SouthPad" : "NorthPad", {x, 0.5f, plan.riverZ + side * away}, {2.5f, 1.0f, 2.5f});
    Part(pad, "Disc", "Cylinder", kit.paints("Maps/Pad"), {0, -0.45f, 0}, {2.5f, 0.05f, 2.5f});
    ends[i] = pad->AddComponent<Vantor::Teleporter>();
    // Arrivals land beside the pad, on the side away from the river.
    ends[i]->_teleportOffset = {0, 0, side * 2.8f};
  }
  ends[0]->_nextTeleporter = ends[1];
  ends[1]->_nextTeleporter = ends[0];
}

// Glowing walls across the far corners; they sink at the dam's second level-up and open the
// corners' breakables.
void BuildLavaWalls(Kit& kit, GameObject& root, const MapPlan& plan, Vantor::DamController& dam) {
  GameObject* group = Node(&root, "LavaWalls");
  auto* lava = group->AddComponent<Vantor::DisableLaveWalls>();
  lava->currentDam = &dam;
  GameObject* walls = Node(group, "Walls");
  lava->objects = walls->transform();
  const float h = plan.halfSize;
  for (float sx : {-1.0f, 1.0f}) {
    Part(walls, "LavaWall", "Box", kit.paints("Maps/Lava"), {sx * (h - 9.0f), 1.5f, h - 12.0f}, {14.0f, 3.0f, 1.2f})
        ->AddComponent<engine::BoxCollider>();
  }
}

void WriteMap(Kit& kit, const MapPlan& plan, const std::shared_ptr<engine::Prefab>& geyser) {
  const std::string path = "Maps/" + plan.look.folder + "/Map" + std::to_string(plan.number);
  auto scene = kit.out.NewScene(path);
  GameObject* root = GameObject::CreateIn(*scene, "Map" + std::to_string(plan.number));
  auto* map = root->AddComponent<Vantor::Map>();
  // The creatures' walkable land, built when the map loads.
  engine::NavMeshBuildSettings walkable;
  walkable.cellSize = 0.4f;
  root->AddComponent<engine::NavMeshSurface>()->SetSettings(walkable);
  map->currentLevelIndex = plan.chainIndex;
  map->nextMapOffset = plan.nextMapOffset;
  map->previousMapOffset = Vector3{} - plan.nextMapOffset;
  Instances instances;
  BuildIsland(kit, *root, plan, instances);
  map->_dam = BuildDam(kit, *root, plan, instances);
  if (!map->_dam) return;
  map->SetConstructions(BuildLodges(kit, *root, plan, instances));
  BuildBreakables(kit, *root, plan, instances);
  PlaceAnimals(*root, plan, instances);
  BuildPadsAndTriggers(kit, *root, plan);
  if (plan.look.lavaWalls) BuildLavaWalls(kit, *root, plan, *map->_dam);
  auto* transfer = root->AddComponent<Vantor::LevelTeleporter>();
  transfer->_dam = map->_dam;
  transfer->_fxGeysir = geyser;
  kit.out.Write(path, {root}, instances);
}

}  // namespace

std::vector<engine::Ref<Vantor::MultiConstruction>> BuildLodges(Kit&, GameObject& root, const MapPlan& plan,
                                                                Instances& instances) {
  std::vector<engine::Ref<Vantor::MultiConstruction>> lodges;
  const auto lodge = Template("Prefabs/Economy/Lodge");
  if (!lodge) return lodges;
  GameObject* village = Node(&root, "Village");
  for (int i = 0; i < plan.lodges; ++i) {
    GameObject* copy = Place(instances, lodge, village, {i == 0 ? -24.0f : 24.0f, 0, LodgeZ(plan)});
    copy->SetName("Lodge" + std::to_string(i));
    if (i == 0) AddCompanionSpawner(*village, *copy);
    lodges.push_back(copy->GetComponent<Vantor::MultiConstruction>());
  }
  return lodges;
}

void BuildBreakables(Kit& kit, GameObject& root, const MapPlan& plan, Instances& instances) {
  GameObject* nature = Node(&root, "Breakables");
  const float h = plan.halfSize - 5.0f;
  const float lodgeZ = LodgeZ(plan);
  auto allowed = [&](Vector3 at) {
    const float fromRiver = std::fabs(at.z - plan.riverZ);
    if (fromRiver < RIVER_WIDTH * 0.5f + 16.0f && std::fabs(at.x) < 30.0f) return false;            // the dam's sites
    if (fromRiver < RIVER_WIDTH * 0.5f + 2.0f) return false;                                         // the river
    if (std::fabs(at.z - lodgeZ) < 8.0f && std::fabs(std::fabs(at.x) - 24.0f) < 9.0f) return false;  // lodges
    return !(std::fabs(at.x) < FORD_WIDTH && std::fabs(at.z) > h - 4.0f);                             // the fords
  };
  Scatter scatter(plan.seed, h, 3.5f);
  for (const auto& [name, count] : plan.breakables) {
    auto prefab = Template("Prefabs/Economy/Breakables/" + name);
    if (!prefab) continue;
    const int placed = scatter.Place(count, allowed, [&, name = name](Vector3 at, float yaw, int i) {
      Place(instances, prefab, nature, at, yaw)->SetName(name + std::to_string(i));
    });
    if (placed < count) {
      kit.out.Fail(plan.look.folder + " map " + std::to_string(plan.number) + ": room for " + std::to_string(placed) +
                   " of " + std::to_string(count) + " " + name);
    }
  }
}

void WriteMapTemplates(Kit& kit) {
  const auto geyser = WriteGeyser(kit);
  for (const MapPlan& plan : kit.content.maps) WriteMap(kit, plan, geyser);
}

}  // namespace scenegen
