#include "tools/scenegen/MapTemplates.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/creatures/DisableLaveWalls.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/Step.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Map.h"
#include "src/levels/Teleporter.h"
#include "tools/scenegen/MapAnimals.h"
#include "tools/scenegen/MapPlans.h"
#include "tools/scenegen/SceneOutput.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::ItemType;

namespace {

constexpr float RIVER_WIDTH = 10.0f;
constexpr float RIVER_BED = -2.5f;
constexpr float WALL_SPACING = 9.5f;   // a dam wall is 9 wide
constexpr float PILE_SPACING = 7.0f;
constexpr float BRIDGE_WIDTH = 10.0f;

// Small, fixed generator: the same plan gives the same file on every machine.
class Dice {
 public:
  explicit Dice(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
  float Range(float lo, float hi) {
    _state = _state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t _state;
};

// Columns from the middle outwards: 0, -1, 1, -2, 2, ...
float Column(int i, float spacing) {
  const int k = (i + 1) / 2;
  return spacing * static_cast<float>(i % 2 == 1 ? -k : k);
}

class MapBuilder {
 public:
  explicit MapBuilder(SceneOutput& out) : _out(out) {}

  bool LoadParts();
  void WriteGeyser();
  void Write(const MapPlan& plan);

 private:
  using Instances = std::vector<std::pair<const GameObject*, std::shared_ptr<engine::Prefab>>>;

  std::shared_ptr<engine::Prefab> Part(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) std::fprintf(stderr, "scenegen: the maps need %s\n", path.c_str());
    return prefab;
  }
  std::shared_ptr<engine::Material> Paint(const std::string& name, Color colour) {
    engine::Material m(colour);
    m.SetFlatShading(true);
    return _out.Material("Maps/" + name, m);
  }
  GameObject* Shape(GameObject* parent, const std::string& name, const char* mesh,
                    const std::shared_ptr<engine::Material>& paint, Vector3 position, Vector3 scale) {
    GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetMesh(SceneOutput::Mesh(mesh));
    r->SetSharedMaterial(paint);
    return go;
  }
  GameObject* Ground(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Material>& paint,
                     Vector3 centre, Vector3 size) {
    GameObject* go = Shape(parent, name, "Box", paint, centre, size);
    go->SetTag("Grass");
    go->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    go->AddComponent<engine::BoxCollider>();
    return go;
  }
  GameObject* Place(const std::shared_ptr<engine::Prefab>& prefab, GameObject* parent, Vector3 at, float yaw,
                    Instances& instances) {
    GameObject* copy = engine::Instantiate(*prefab->Root(), parent->transform());
    copy->transform()->SetLocalPosition(at);
    copy->transform()->SetLocalEulerAngles({0, yaw, 0});
    instances.emplace_back(copy, prefab);
    return copy;
  }
  GameObject* Trigger(GameObject* parent, const std::string& name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    return go;
  }

  void BuildLand(GameObject& root, const MapPlan& plan, Instances& instances);
  Vantor::DamController* BuildDam(GameObject& root, const MapPlan& plan, Instances& instances);
  void BuildLodges(GameObject& root, Vantor::Map& map, const MapPlan& plan, Instances& instances);
  void BuildBreakables(GameObject& root, const MapPlan& plan, Instances& instances);
  void BuildPadsAndTriggers(GameObject& root, const MapPlan& plan);
  void BuildLavaWalls(GameObject& root, const MapPlan& plan, Vantor::DamController& dam);

  SceneOutput& _out;
  std::shared_ptr<engine::Prefab> _wall, _pile, _lodge, _river, _sparkles, _geyser;
  std::shared_ptr<engine::Sprite> _icons[Vantor::ITEM_TYPE_COUNT];
  std::shared_ptr<engine::Material> _padPaint, _ringPaint;
};

bool MapBuilder::LoadParts() {
  _wall = Part("Prefabs/Economy/Sites/DamWall");
  _pile = Part("Prefabs/Economy/Sites/StonePile");
  _lodge = Part("Prefabs/Economy/Lodge");
  _sparkles = Part("Prefabs/Economy/Sparkles");
  _river = Part("Prefabs/RiverPiece");
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    _icons[k] = engine::Resources::Load<engine::Sprite>(std::string("Sprites/Resources/") + Vantor::ITEM_TYPE_NAMES[k]);
  }
  _padPaint = Paint("Pad", Color::FromBytes(0, 188, 212));
  _ringPaint = Paint("PadRing", Color::FromBytes(255, 214, 0));
  return _wall && _pile && _lodge && _sparkles && _river;
}

void MapBuilder::WriteGeyser() {
  const std::string path = "Prefabs/Levels/Geyser";
  auto scene = _out.NewScene(path);
  GameObject* root = GameObject::CreateIn(*scene, "Geyser");
  auto* p = root->AddComponent<engine::ParticleSystem>();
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
  if (_out.Write(path, {root})) _geyser = engine::Resources::Load<engine::Prefab>(path);
}

void MapBuilder::BuildLand(GameObject& root, const MapPlan& plan, Instances& instances) {
  const BiomeLook& look = plan.look;
  const auto ground = Paint(look.folder + "/Ground", look.ground);
  const auto beach = Paint(look.folder + "/Beach", look.beach);
  const auto sea = Paint(look.folder + "/Sea", look.sea);
  const auto hill = Paint(look.folder + "/Hill", look.hill);
  GameObject* land = GameObject::CreateIn(*root.scene(), "Land", root.transform());
  const float h = plan.halfSize;
  const float south = plan.riverZ - RIVER_WIDTH * 0.5f;
  const float north = plan.riverZ + RIVER_WIDTH * 0.5f;
  // One sea tile per map: the chain's tiles meet without overlapping.
  Shape(land, "Sea", "Plane", sea, {0, -1.5f, 0}, {14, 1, plan.nextMapOffset.z / 10.0f});
  Shape(land, "Beach", "Cylinder", beach, {0, -1.1f, 0}, {2 * h * 1.3f, 1.0f, 2 * h * 1.3f});
  Ground(land, "SouthBank", ground, {0, -1.0f, 0.5f * (south - h)}, {2 * h, 2.0f, south + h});
  Ground(land, "NorthBank", ground, {0, -1.0f, 0.5f * (north + h)}, {2 * h, 2.0f, h - north});
  GameObject* bed = Ground(land, "RiverBed", Paint(look.folder + "/RiverBed", look.sea * 0.6f + look.beach * 0.4f), {0, RIVER_BED - 0.5f, plan.riverZ}, {2 * h, 1.0f, RIVER_WIDTH});
  bed->SetTag("Rock");
  GameObject* river = Place(_river, land, {0, -0.35f, plan.riverZ}, 0, instances);
  river->transform()->SetLocalScale({2 * h / 80.0f, 1, 1});
  // The ford back to the map before: a sandbar across the strait.
  if (plan.chainIndex > 0) {
    const float gap = plan.nextMapOffset.z - 2 * h;
    Ground(land, "Sandbar", beach, {0, -0.5f, -h - 0.5f * gap}, {BRIDGE_WIDTH, 1.0f, gap + 2.0f});
    for (float sx : {-1.0f, 1.0f}) {
      GameObject* rail = GameObject::CreateIn(*root.scene(), "SandbarEdge", land->transform());
      rail->transform()->SetLocalPosition({sx * (BRIDGE_WIDTH * 0.5f + 0.5f), 1.5f, -h - 0.5f * gap});
      rail->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 3.0f, gap + 2.0f});
    }
  }
  // Invisible walls along the shore keep the beaver on the island; the fords pass between them.
  GameObject* shore = GameObject::CreateIn(*root.scene(), "Shore", land->transform());
  auto wall = [&](const std::string& name, Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::CreateIn(*root.scene(), name, shore->transform());
    go->transform()->SetLocalPosition(centre);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  const float side = 0.5f * (h + BRIDGE_WIDTH * 0.5f);
  for (float sz : {-1.0f, 1.0f}) {
    for (float sx : {-1.0f, 1.0f}) {
      wall("Shore", {sx * side, 1.5f, sz * (h + 0.5f)}, {h - BRIDGE_WIDTH * 0.5f, 3.0f, 1.0f});
    }
    wall("Shore", {sz * (h + 0.5f), 1.5f, 0}, {1.0f, 3.0f, 2 * h + 2.0f});
  }
  // Where no ford leads on, the gap is closed too.
  if (plan.chainIndex == 0) wall("Shore", {0, 1.5f, -h - 0.5f}, {BRIDGE_WIDTH, 3.0f, 1.0f});
  // Hills on the corners, out of the way.
  Dice dice(plan.seed + 17u);
  for (int i = 0; i < 4; ++i) {
    const float sx = i % 2 == 0 ? -1.0f : 1.0f;
    const float sz = i < 2 ? -1.0f : 1.0f;
    const float size = dice.Range(7.0f, 11.0f);
    Shape(land, "Hill" + std::to_string(i), look.hillMesh.c_str(), hill,
          {sx * (h - size * 0.4f), look.hillMesh == "Cone" ? 0.0f : -size * 0.2f, sz * (h - size * 0.4f)},
          {size, size * (look.hillMesh == "Cone" ? 0.9f : 0.5f), size});
  }
}

Vantor::DamController* MapBuilder::BuildDam(GameObject& root, const MapPlan& plan, Instances& instances) {
  engine::Scene& scene = *root.scene();
  GameObject* damObject = GameObject::CreateIn(scene, "Dam", root.transform());
  damObject->transform()->SetLocalPosition({0, 0, plan.riverZ});
  auto* dam = damObject->AddComponent<Vantor::DamController>();
  dam->_fxComplete = _sparkles;
  GameObject* view = GameObject::CreateIn(scene, "DamView", damObject->transform());
  view->transform()->SetLocalPosition({-20, 16, -26});
  view->transform()->LookAt(damObject->transform()->position());
  dam->_damView = view->transform();
  GameObject* respawn = GameObject::CreateIn(scene, "Respawn", damObject->transform());
  respawn->transform()->SetLocalPosition({0, 0.1f, -19});
  dam->_respawn = respawn->transform();
  // The ring where the transfer starts; it shows once the dam has had its first delivery.
  GameObject* tp = Shape(damObject, "TransferRing", "Cylinder", _ringPaint, {0, 0.05f, -19}, {3, 0.05f, 3});
  dam->_tp = tp;

  // Wood builds walls across the river from the middle outwards; other kinds are piles behind.
  const float wallZone = -RIVER_WIDTH * 0.5f - 2.2f;
  const float pileZone = wallZone - 6.5f;
  int walls = 0;
  int piles = 0;
  for (size_t k = 0; k < plan.steps.size(); ++k) {
    GameObject* step = GameObject::CreateIn(scene, "Step" + std::to_string(k), damObject->transform());
    dam->_steps.push_back(step->AddComponent<Vantor::Step>());
    dam->_mainResourceIcon.push_back(_icons[static_cast<size_t>(plan.steps[k][0].kind)]);
    for (const SiteNeed& need : plan.steps[k]) {
      const bool wall = need.kind == ItemType::Wood;
      const Vector3 at = wall ? Vector3{Column(walls++, WALL_SPACING), 0, wallZone}
                              : Vector3{Column(piles++, PILE_SPACING), 0, pileZone};
      GameObject* site = Place(wall ? _wall : _pile, step, at, 0, instances);
      site->SetName(std::string(Vantor::ItemTypeName(need.kind)) + "Site" + std::to_string(k));
      auto* construction = site->GetComponent<Vantor::Construction>();
      construction->_itemType = need.kind;
      construction->_requiredResources = need.amount;
    }
  }
  return dam;
}

void MapBuilder::BuildLodges(GameObject& root, Vantor::Map& map, const MapPlan& plan, Instances& instances) {
  GameObject* village = GameObject::CreateIn(*root.scene(), "Village", root.transform());
  const float z = plan.riverZ - RIVER_WIDTH * 0.5f - 24.0f;
  std::vector<engine::Ref<Vantor::MultiConstruction>> lodges;
  for (int i = 0; i < plan.lodges; ++i) {
    GameObject* lodge = Place(_lodge, village, {i == 0 ? -24.0f : 24.0f, 0, z}, 0, instances);
    lodge->SetName("Lodge" + std::to_string(i));
    if (i == 0) AddCompanionSpawner(*village, *lodge);
    lodges.push_back(lodge->GetComponent<Vantor::MultiConstruction>());
  }
  map.SetConstructions(std::move(lodges));
}

void MapBuilder::BuildBreakables(GameObject& root, const MapPlan& plan, Instances& instances) {
  GameObject* nature = GameObject::CreateIn(*root.scene(), "Breakables", root.transform());
  Dice dice(plan.seed);
  const float h = plan.halfSize - 5.0f;
  const float lodgeZ = plan.riverZ - RIVER_WIDTH * 0.5f - 24.0f;
  std::vector<Vector3> taken;
  auto free = [&](Vector3 at) {
    if (std::fabs(at.z - plan.riverZ) < RIVER_WIDTH * 0.5f + 16.0f && std::fabs(at.x) < 30.0f) return false;  // the dam's sites
    if (std::fabs(at.z - plan.riverZ) < RIVER_WIDTH * 0.5f + 2.0f) return false;                            // the river
    if (std::fabs(at.z - lodgeZ) < 8.0f && std::fabs(std::fabs(at.x) - 24.0f) < 9.0f) return false;            // lodges
    if (std::fabs(at.x) < BRIDGE_WIDTH && std::fabs(at.z) > h - 4.0f) return false;                           // the fords
    for (const Vector3& other : taken) {
      if (Vector3::Distance(at, other) < 3.5f) return false;
    }
    return true;
  };
  for (const auto& [name, count] : plan.breakables) {
    auto prefab = Part("Prefabs/Economy/Breakables/" + name);
    if (!prefab) continue;
    for (int placed = 0, tries = 0; placed < count && tries < 5000; ++tries) {
      const Vector3 at{dice.Range(-h, h), 0, dice.Range(-h, h)};
      const float yaw = dice.Range(0.0f, 360.0f);
      if (!free(at)) continue;
      taken.push_back(at);
      Place(prefab, nature, at, yaw, instances)->SetName(name + std::to_string(placed));
      ++placed;
    }
  }
}

void MapBuilder::BuildPadsAndTriggers(GameObject& root, const MapPlan& plan) {
  const float h = plan.halfSize;
  GameObject* triggers = GameObject::CreateIn(*root.scene(), "LevelTriggers", root.transform());
  for (float z : {-h + 2.0f, h - 2.0f}) {
    Trigger(triggers, z < 0 ? "South" : "North", {0, 1.5f, z}, {2 * h, 4.0f, 2.0f})
        ->AddComponent<Vantor::LevelsTrigger>();
  }
  if (!plan.riverPads) return;
  // A pad on each bank, east of the dam: a way across without swimming.
  GameObject* pads = GameObject::CreateIn(*root.scene(), "Pads", root.transform());
  const float x = h - 8.0f;
  const float away = RIVER_WIDTH * 0.5f + 4.0f;
  Vantor::Teleporter* ends[2] = {};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* pad = Trigger(pads, i == 0 ? "SouthPad" : "NorthPad", {x, 0.5f, plan.riverZ + side * away}, {2.5f, 1.0f, 2.5f});
    Shape(pad, "Disc", "Cylinder", _padPaint, {0, -0.45f, 0}, {2.5f, 0.05f, 2.5f});
    ends[i] = pad->AddComponent<Vantor::Teleporter>();
    // Arrivals land beside the pad, on the side away from the river.
    ends[i]->_teleportOffset = {0, 0, side * 2.8f};
  }
  ends[0]->_nextTeleporter = ends[1];
  ends[1]->_nextTeleporter = ends[0];
}

// Glowing walls across the far corners of a volcano island; they sink at the dam's second level-up
// and open the corners' breakables.
void MapBuilder::BuildLavaWalls(GameObject& root, const MapPlan& plan, Vantor::DamController& dam) {
  GameObject* group = GameObject::CreateIn(*root.scene(), "LavaWalls", root.transform());
  auto* lava = group->AddComponent<Vantor::DisableLaveWalls>();
  lava->currentDam = &dam;
  GameObject* walls = GameObject::CreateIn(*root.scene(), "Walls", group->transform());
  lava->objects = walls->transform();
  const auto paint = Paint("Lava", Color::FromBytes(255, 87, 34));
  const float h = plan.halfSize;
  for (float sx : {-1.0f, 1.0f}) {
    GameObject* wall = Shape(walls, "LavaWall", "Box", paint, {sx * (h - 9.0f), 1.5f, h - 12.0f}, {14.0f, 3.0f, 1.2f});
    wall->AddComponent<engine::BoxCollider>();
  }
}

void MapBuilder::Write(const MapPlan& plan) {
  const std::string path = "Maps/" + plan.look.folder + "/Map" + std::to_string(plan.number);
  auto scene = _out.NewScene(path);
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
  BuildLand(*root, plan, instances);
  map->_dam = BuildDam(*root, plan, instances);
  BuildLodges(*root, *map, plan, instances);
  BuildBreakables(*root, plan, instances);
  PlaceAnimals(*root, plan, instances);
  BuildPadsAndTriggers(*root, plan);
  if (plan.look.folder == "Volcano") BuildLavaWalls(*root, plan, *map->_dam);
  auto* transfer = root->AddComponent<Vantor::LevelTeleporter>();
  transfer->_dam = map->_dam;
  transfer->_fxGeysir = _geyser;
  _out.Write(path, {root}, instances);
}

}  // namespace

void WriteMapTemplates(SceneOutput& output) {
  MapBuilder builder(output);
  if (!builder.LoadParts()) {
    std::fprintf(stderr, "scenegen: map templates not written\n");
    return;
  }
  builder.WriteGeyser();
  for (const MapPlan& plan : AllMapPlans()) builder.Write(plan);
}

}  // namespace scenegen
