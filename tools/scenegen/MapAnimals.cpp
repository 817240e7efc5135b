#include "tools/scenegen/MapAnimals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/construction/Construction.h"
#include "src/construction/ConstructionSpawner.h"
#include "src/creatures/Animal.h"
#include "tools/scenegen/kit/Content.h"
#include "tools/scenegen/kit/Parts.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int MAX_ENEMIES = 4;
constexpr float RIVER_CLEARANCE = 9.0f;  // from the river's middle: its half width and a margin
constexpr float BREAKABLE_CLEARANCE = 2.5f;

// The enemies each biome's maps bring.
std::vector<std::string> EnemyKinds(const std::string& biome) {
  if (biome == "Desert") return {"Wildebeest"};
  if (biome == "Ice") return {"Moose"};
  if (biome == "Volcano") return {"Crocodile"};
  return {"Duck", "Moose"};
}

// The same plan always gives the same places.
class Spots {
 public:
  Spots(GameObject& root, const MapPlan& plan) : _plan(plan), _dice(plan.seed * 747796405u + 2891336453u) {
    if (engine::Transform* nature = root.transform()->Find("Breakables")) {
      for (int i = 0; i < nature->childCount(); ++i) _taken.push_back(nature->GetChild(i)->localPosition());
    }
  }
  // A free spot within the box [x0, x1] × [z0, z1] of the map, keeping away from the river.
  bool Find(float x0, float x1, float z0, float z1, Vector3& at) {
    for (int tries = 0; tries < 400; ++tries) {
      const Vector3 p{_dice.Range(x0, x1), 0, _dice.Range(z0, z1)};
      if (std::fabs(p.z - _plan.riverZ) < RIVER_CLEARANCE) continue;
      if (std::any_of(_taken.begin(), _taken.end(),
                      [&](Vector3 o) { return Vector3::Distance(o, p) < BREAKABLE_CLEARANCE; })) {
        continue;
      }
      _taken.push_back(p);
      at = p;
      return true;
    }
    return false;
  }

 private:
  const MapPlan& _plan;
  Dice _dice;
  std::vector<Vector3> _taken;
};

}  // namespace

void PlaceAnimals(GameObject& root, const MapPlan& plan, Instances& instances) {
  GameObject* group = GameObject::CreateIn(*root.scene(), "Animals", root.transform());
  Spots spots(root, plan);
  int placed = 0;
  auto place = [&](const std::string& kind, Vector3 at) {
    auto prefab = Template("Prefabs/Animals/" + kind);
    if (!prefab) return;
    const std::string name = kind + std::to_string(placed++);
    GameObject* spawn = GameObject::CreateIn(*root.scene(), name + "Spawn", group->transform());
    spawn->transform()->SetLocalPosition(at + Vector3{0, 0.1f, 0});
    GameObject* animal = engine::Instantiate(*prefab->Root(), group->transform());
    animal->SetName(name);
    animal->transform()->SetLocalPosition(at + Vector3{0, 0.1f, 0});
    animal->transform()->SetLocalEulerAngles({0, static_cast<float>(placed * 97 % 360), 0});
    animal->GetComponent<Vantor::Animal>()->SetSpawnPoint(spawn->transform());
    instances.emplace_back(animal, prefab);
  };
  const float h = plan.halfSize - 6.0f;
  const float dam = plan.riverZ - 19.0f;  // the beaver's respawn point
  // Friends close to where the beaver starts, on the dam's side of the river.
  for (const char* kind : {"Rabbit", "Otter"}) {
    Vector3 at;
    if (spots.Find(-14.0f, 14.0f, dam - 10.0f, dam - 2.0f, at)) place(kind, at);
  }
  if (plan.chainIndex == 0) return;
  // Enemies out on the sides, half of them beyond the river.
  const std::vector<std::string> kinds = EnemyKinds(plan.look.folder);
  const int count = std::min(MAX_ENEMIES, 1 + plan.chainIndex / 2);
  for (int i = 0; i < count; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const bool north = i % 4 >= 2;
    Vector3 at;
    if (spots.Find(side > 0 ? 16.0f : -h, side > 0 ? h : -16.0f, north ? plan.riverZ : -h, north ? h : plan.riverZ,
                   at)) {
      place(kinds[static_cast<size_t>(i) % kinds.size()], at);
    }
  }
}

void AddCompanionSpawner(GameObject& village, GameObject& lodge) {
  auto companion = Template("Prefabs/Animals/Companion");
  // The lodge's sites are built in the order they stand below it; the last one finishes it.
  std::vector<Vantor::Construction*> sites;
  lodge.GetComponentsInChildren<Vantor::Construction>(sites);
  Vantor::Construction* last = sites.empty() ? nullptr : sites.back();
  if (!companion || !last) {
    std::fprintf(stderr, "scenegen: the lodge's companion needs Prefabs/Animals/Companion and the lodge's sites\n");
    return;
  }
  GameObject* door = GameObject::CreateIn(*village.scene(), lodge.name() + "Companion", village.transform());
  door->transform()->SetLocalPosition(lodge.transform()->localPosition() + Vector3{0, 0.1f, 4.0f});
  auto* spawner = door->AddComponent<Vantor::ConstructionSpawner>();
  spawner->_construction = last;
  spawner->_prefab = companion;
  spawner->_spawnPoint = door->transform();
}

}  // namespace scenegen
