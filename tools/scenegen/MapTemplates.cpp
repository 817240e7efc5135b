#include "tools/scenegen/MapTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteRenderer.h"
#include "src/construction/DamController.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/RemoveAtStep.h"
#include "src/creatures/DisableLaveWalls.h"
#include "src/creatures/RiverFlow.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Map.h"
#include "src/levels/Teleporter.h"
#include "src/player/GrottoView.h"
#include "src/ui/ResourceCTA.h"
#include "tools/scenegen/BiomeAtmosphere.h"
#include "tools/scenegen/Decoration.h"
#include "tools/scenegen/MapAnimals.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/ShopZones.h"
#include "tools/scenegen/WorldMapUi.h"
#include "tools/scenegen/kit/Dam.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Scatter.h"
#include "tools/scenegen/kit/Terrain.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The lodges stand this far from the river on the dam's bank.
float LodgeZ(const MapPlan& plan) { return plan.riverZ - RIVER_WIDTH * 0.5f - 24.0f; }

// Where a plan's grottos stand on the north bank, west and east.
std::vector<Vector3> GrottoSpots(const MapPlan& plan) {
  if (!plan.grottos) return {};
  const float z = plan.riverZ + RIVER_WIDTH * 0.5f + 16.0f;
  return {{-28.0f, 0, z}, {28.0f, 0, z}};
}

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

using Entity = Vantor::MenumapScript::EntityType;
constexpr float ATTENTION_SIZE = 6.0f;  // the glow is about four units across at its pop

// Glows on the ground that pop around the sources nearest the respawn point: where a new player
// finds what the first step needs. Each glow hangs under its source's model, so it goes while the
// source is broken; those sources are written unpacked, as an instance must keep its template's shape.
void MarkForAttention(Kit& kit, const MapPlan& plan, std::vector<GameObject*> sources, Instances& instances) {
  if (plan.attentionSources <= 0) return;
  const auto ring = kit.out.Sprite("Sprites/Levels/AttentionRing", 128,
                                   [](float u, float v) { return 0.12f - std::fabs(std::hypot(u, v) - 0.8f); });
  const Vector3 respawn{0, 0, plan.riverZ - 19.0f};
  auto distance = [&](const GameObject* g) { return Vector3::Distance(g->transform()->localPosition(), respawn); };
  std::sort(sources.begin(), sources.end(), [&](GameObject* a, GameObject* b) { return distance(a) < distance(b); });
  sources.resize(std::min(sources.size(), static_cast<size_t>(plan.attentionSources)));
  for (GameObject* source : sources) {
    std::erase_if(instances, [source](const auto& entry) { return entry.first == source; });
    if (source->transform()->childCount() == 0) continue;
    GameObject* mark = Node(source->transform()->GetChild(0)->gameObject(), "Attention", {0, 0.08f, 0});
    mark->transform()->SetLocalScale({ATTENTION_SIZE, ATTENTION_SIZE, ATTENTION_SIZE});
    GameObject* glow = Node(mark, "Glow");
    glow->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(ring);
    sprite->SetColor(Color::FromBytes(255, 235, 59, 0));
    mark->AddComponent<Vantor::ResourceCTA>()->_cta = glow;
  }
}

// Level triggers at both ends, and on some maps a pair of pads across the river.
void BuildPadsAndTriggers(Kit& kit, GameObject& root, const MapPlan& plan, Vantor::DamController& dam) {
  const float h = plan.halfSize;
  GameObject* triggers = Node(&root, "LevelTriggers");
  for (float z : {-h + 2.0f, h - 2.0f}) {
    Trigger(triggers, z < 0 ? "South" : "North", {0, 1.5f, z}, {2 * h, 4.0f, 2.0f})
        ->AddComponent<Vantor::LevelsTrigger>();
  }
  if (!plan.riverPads) return;
  // A pad floating at each edge of the river, east of the dam: a way across without swimming.
  // They belong to the dam and ride up with its water, one level at a time: stepped onto from
  // the bank at first, swum onto once the river has risen.
  GameObject* pads = Node(dam.gameObject(), "Pads");
  const float x = h - 8.0f;
  const float away = RIVER_WIDTH * 0.5f - 1.5f;
  Vantor::Teleporter* ends[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* pad = Trigger(pads, i == 0 ? "SouthPad" : "NorthPad", {x, 0.1f, side * away}, {2.5f, 1.0f, 2.5f});
    Pulsing(pad, "Disc", "Cylinder", kit.paints("Maps/Pad"), {0, -0.42f, 0}, {2.5f, 0.05f, 2.5f});
    ends[i] = pad->AddComponent<Vantor::Teleporter>();
    ends[i]->_followDam = true;
    AddMapMarker(*pad, "Pad", Entity::Static, 1.0f, OffTheFixedMap(plan));
    // Arrivals land on the bank behind the pad.
    ends[i]->_teleportOffset = {0, 0, side * 3.2f};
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
    Part(walls, "LavaWall", "Box", kit.paints("Maps/Lava", Surface::Lava), {sx * (h - 9.0f), 1.5f, h - 12.0f},
         {14.0f, 3.0f, 1.2f})
        ->AddComponent<engine::BoxCollider>();
    // Embers drifting up off the lava.
    for (float along : {-5.0f, 0.0f, 5.0f}) {
      auto* embers =
          Node(walls, "Embers", {sx * (h - 9.0f) + along, 3.0f, h - 12.0f})->AddComponent<engine::ParticleSystem>();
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

// Two tunnels along the chain on the north bank, walked through northwards. Inside, the ceiling
// goes and the camera lowers to look down the tunnel.
void BuildGrottos(GameObject& root, const MapPlan& plan, Instances& instances) {
  const auto spots = GrottoSpots(plan);
  if (spots.empty()) return;
  const auto grotto = Template("Prefabs/Grotto");
  if (!grotto) return;
  GameObject* group = Node(&root, "Grottos");
  for (const Vector3& at : spots) Place(instances, grotto, group, at)->SetName(at.x < 0 ? "WestGrotto" : "EastGrotto");
}

// Driftwood across the ford to the next map: it washes away once the dam's first level stands,
// so a new player builds before wandering on (a restored dam clears it at once).
void BuildFordJam(Kit& kit, GameObject& root, const MapPlan& plan, Vantor::DamController& dam) {
  GameObject* jam = Node(&root, "FordJam", {0, 0, plan.halfSize + 0.5f});
  auto* block = jam->AddComponent<engine::BoxCollider>();
  block->SetSize({FORD_WIDTH, 3.0f, 1.5f});
  block->SetCenter({0, 1.5f, 0});
  auto* remove = jam->AddComponent<Vantor::RemoveAtStep>();
  remove->_dam = &dam;
  remove->_step = 1;
  for (int i = 0; i < 3; ++i) {
    Part(jam, "Log" + std::to_string(i), "Cylinder", kit.paints("Maps/Driftwood"),
         {0, 0.4f + 0.75f * i, 0.2f * (i % 2)}, {0.7f, FORD_WIDTH * 0.55f, 0.7f}, {0, 0, 90.0f + 6.0f * (i - 1)});
  }
}

}  // namespace

Terrain MapTerrain(const Kit& kit, const MapPlan& plan) {
  const float r = plan.riverZ, h = plan.halfSize;
  std::vector<LevelPlace> level{
      {-26.0f, r - 28.0f, 26.0f, r - 5.5f},  // the dam's sites, its respawn ring and the kiosks
      {-7.0f, -h - 12.0f, 7.0f, h + 12.0f},  // the path from ford to ford past the dam
  };
  for (int i = 0; i < plan.lodges; ++i) {
    const float x = i == 0 ? -24.0f : 24.0f;
    level.push_back({x - 8.0f, LodgeZ(plan) - 8.0f, x + 8.0f, LodgeZ(plan) + 8.0f});
  }
  for (const Vector3& grotto : GrottoSpots(plan))
    level.push_back({grotto.x - 7.0f, grotto.z - 9.0f, grotto.x + 7.0f, grotto.z + 9.0f});
  if (plan.riverPads) level.push_back({h - 12.0f, r - 10.0f, h - 4.0f, r + 10.0f});
  if (plan.look.lavaWalls) {
    for (float sx : {-1.0f, 1.0f})
      level.push_back({sx * (h - 9.0f) - 8.0f, h - 15.0f, sx * (h - 9.0f) + 8.0f, h - 9.0f});
  }
  return Terrain(kit.content.terrain, plan, std::move(level));
}

void SettleOnGround(const Terrain& terrain, GameObject& root) {
  for (const char* group : {"Breakables", "Decoration", "Animals", "Village", "Grottos", "Shops"}) {
    if (engine::Transform* t = root.transform()->Find(group)) terrain.SettleChildren(*t->gameObject());
  }
  if (engine::Transform* jam = root.transform()->Find("FordJam")) terrain.Settle(*jam->gameObject());
}

namespace {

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
  AddBiomeAtmosphere(*root, plan.look.folder);
  Instances instances;
  const Terrain terrain = MapTerrain(kit, plan);
  BuildIsland(kit, *root, plan, terrain, path, instances);
  map->_dam = BuildDam(kit, *root, plan, instances);
  if (!map->_dam) return;
  // The river behind the dam rises with each of its levels.
  if (auto* flow = root->GetComponentInChildren<Vantor::RiverFlow>()) flow->_dam = map->_dam;
  map->SetConstructions(BuildLodges(kit, *root, plan, instances));
  BuildGrottos(*root, plan, instances);
  BuildBreakables(kit, *root, plan, instances);
  AddDecoration(kit, *root, plan);
  PlaceAnimals(*root, plan, instances);
  BuildPadsAndTriggers(kit, *root, plan, *map->_dam);
  BuildFordJam(kit, *root, plan, *map->_dam);
  PlaceShopZones(*root, plan, instances);
  if (plan.look.lavaWalls) BuildLavaWalls(kit, *root, plan, *map->_dam);
  SettleOnGround(terrain, *root);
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
    // Beside the instance, which must keep its template's shape.
    GameObject* marker = Node(village, copy->name() + "Marker", copy->transform()->localPosition());
    AddMapMarker(*marker, "Lodge", Entity::Static, 1.0f, OffTheFixedMap(plan));
    lodges.push_back(copy->GetComponent<Vantor::MultiConstruction>());
  }
  return lodges;
}

void BuildBreakables(Kit& kit, GameObject& root, const MapPlan& plan, Instances& instances) {
  GameObject* nature = Node(&root, "Breakables");
  const float h = plan.halfSize - 5.0f;
  const float lodgeZ = LodgeZ(plan);
  const std::vector<Vector3> grottos = GrottoSpots(plan);
  auto allowed = [&](Vector3 at) {
    const float fromRiver = std::fabs(at.z - plan.riverZ);
    if (fromRiver < RIVER_WIDTH * 0.5f + 16.0f && std::fabs(at.x) < 30.0f) return false;  // the dam's sites
    if (fromRiver < RIVER_WIDTH * 0.5f + 4.0f) return false;  // the river, and its banks, down which pieces would slide
    if (std::fabs(at.z - lodgeZ) < 8.0f && std::fabs(std::fabs(at.x) - 24.0f) < 9.0f) return false;  // lodges
    if (NearShopZone(plan, at)) return false;
    for (const Vector3& grotto : grottos) {
      if (std::fabs(at.x - grotto.x) < 7.0f && std::fabs(at.z - grotto.z) < 8.0f) return false;
    }
    return !(std::fabs(at.x) < FORD_WIDTH && std::fabs(at.z) > h - 4.0f);  // the fords
  };
  Scatter scatter(plan.seed, h, 3.5f);
  std::vector<GameObject*> firstKind;  // sources of the first step's kind
  for (const auto& [name, count] : plan.breakables) {
    auto prefab = Template("Prefabs/Economy/Breakables/" + name);
    if (!prefab) continue;
    const BreakableKind* row = kit.content.Breakable(name);
    const bool first = row && row->kind == plan.steps[0][0].kind;
    const int placed = scatter.Place(count, allowed, [&, name = name](Vector3 at, float yaw, int i) {
      GameObject* copy = Place(instances, prefab, nature, at, yaw);
      copy->SetName(name + std::to_string(i));
      if (first) firstKind.push_back(copy);
    });
    if (placed < count) {
      kit.out.Fail(plan.look.folder + " map " + std::to_string(plan.number) + ": room for " + std::to_string(placed) +
                   " of " + std::to_string(count) + " " + name);
    }
  }
  MarkForAttention(kit, plan, std::move(firstKind), instances);
}

void WriteMapTemplates(Kit& kit) {
  const auto geyser = WriteGeyser(kit);
  for (const MapPlan& plan : kit.content.maps) WriteMap(kit, plan, geyser);
}

}  // namespace scenegen
