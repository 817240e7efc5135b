#include "tools/scenegen/MapTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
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
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/BiomeAtmosphere.h"
#include "tools/scenegen/Decoration.h"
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
    // A tall jet of water: a dense narrow column, and spray falling round its foot.
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->duration = 2.0f;
    p->rateOverTime = 140.0f;
    p->startLifetime = {1.0f, 1.5f};
    p->startSpeed = {13.0f, 17.0f};
    p->startSize = {0.4f, 0.65f};
    p->startColor = Color::FromBytes(120, 205, 250);
    p->gravityModifier = 1.0f;
    p->shape = engine::ParticleShape::Cone;
    p->angle = 5.0f;
    p->radius = 0.5f;
    p->sizeOverLifetimeEnd = 0.6f;
    auto* spray = Node(&root, "Spray")->AddComponent<engine::ParticleSystem>();
    spray->duration = 2.0f;
    spray->rateOverTime = 50.0f;
    spray->startLifetime = {0.8f, 1.3f};
    spray->startSpeed = {4.0f, 7.0f};
    spray->startSize = {0.3f, 0.5f};
    spray->startColor = Color::FromBytes(225, 245, 255, 200);
    spray->gravityModifier = 0.8f;
    spray->shape = engine::ParticleShape::Cone;
    spray->angle = 40.0f;
    spray->radius = 0.8f;
    spray->sizeOverLifetimeEnd = 1.4f;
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
    Part(walls, "LavaWall", "Box", kit.paints("Maps/Lava", Surface::Lava), {sx * (h - 9.0f), 1.5f, h - 12.0f}, {14.0f, 3.0f, 1.2f})
        ->AddComponent<engine::BoxCollider>();
    // Embers drifting up off the lava.
    for (float along : {-5.0f, 0.0f, 5.0f}) {
      auto* embers = Node(walls, "Embers", {sx * (h - 9.0f) + along, 3.0f, h - 12.0f})->AddComponent<engine::ParticleSystem>();
      embers->rateOverTime = 4.0f;
      embers->startLifetime = {1.5f, 2.5f};
      embers->startSpeed = {0.8f, 1.8f};
      embers->startSize = {0.15f, 0.3f};
      embers->startColor = Color::FromBytes(255, 171, 64);
      embers->gravityModifier = -0.03f;
      embers->shape = engine::ParticleShape::Cone;
      embers->angle = 25.0f;
      embers->radius = 2.0f;
      embers->sizeOverLifetimeEnd = 0.2f;
      embers->simulationSpace = engine::ParticleSpace::World;
    }
  }
}

void WriteMap(Kit& kit, const MapPlan& plan, const std::shared_ptr<engine::Prefab>& geyser) {
  const std::string path = "Maps/" + plan.look.folder + "/Map" + std::to_string(plan.number);
  auto scene = kit.out.NewScene(path);
  GameObject* root = GameObject::CreateIn(*scene, "Map" + std::to_string(plan.number));
  auto* map = root->AddComponent<Vantor::Map>();
  map->currentLevelIndex = plan.chainIndex;
  map->nextMapOffset = plan.nextMapOffset;
  map->previousMapOffset = Vector3{} - plan.nextMapOffset;
  AddBiomeAtmosphere(*root, plan.look.folder);
  Instances instances;
  BuildIsland(kit, *root, plan, instances);
  map->_dam = BuildDam(kit, *root, plan, instances);
  if (!map->_dam) return;
  map->SetConstructions(BuildLodges(kit, *root, plan, instances));
  BuildBreakables(kit, *root, plan, instances);
  AddDecoration(kit, *root, plan);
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
