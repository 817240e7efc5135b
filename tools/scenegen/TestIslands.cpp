#include "tools/scenegen/TestIslands.h"

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/construction/Building.h"
#include "src/construction/DamController.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/MapTemplates.h"
#include "tools/scenegen/PlayableScene.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/kit/Dam.h"
#include "tools/scenegen/kit/Island.h"
#include "tools/scenegen/kit/Kit.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

void WriteBuildIsland(Kit& kit) {
  const MapPlan* plan = kit.content.Map("Default", 0);
  const auto house = Template("Prefabs/Economy/House");
  if (!plan || !house) return kit.out.Fail("Scenes/BuildIsland needs the first map's plan and the house");
  auto scene = kit.out.NewScene("BuildIsland");
  BuildDaylight(*scene);
  Instances instances;
  GameObject* island = GameObject::CreateIn(*scene, "Island");
  const Terrain terrain = MapTerrain(kit, *plan);
  BuildIsland(kit, *island, *plan, terrain, "Maps/Tests/BuildIsland", instances);
  Vantor::DamController* dam = BuildDam(kit, *island, *plan, instances);
  if (!dam) return;
  // No level loader on this island: a building holder opens the dam's first step when it starts.
  dam->gameObject()->AddComponent<Vantor::Building>();
  BuildLodges(kit, *island, *plan, instances);
  // The house that follows the beaver waits behind the first lodge, where nothing grows.
  GameObject* village = island->transform()->Find("Village")->gameObject();
  Place(instances, house, village, village->transform()->GetChild(0)->localPosition() + Vector3{0, 0.05f, -6});
  BuildBreakables(kit, *island, *plan, instances);
  SettleOnGround(terrain, *island);
  AddEconomy(*scene, instances);
  AddPlayerBeaver(*scene, instances, dam->_Respawn()->position());
  AddPlayerControls(*scene, kit.ui);
  kit.out.WriteScene("Scenes/BuildIsland", *scene, instances);
}

void WritePlayerIsland(Kit& kit) {
  // The first map's look on a smaller island whose river runs where the beaver's tests swim.
  MapPlan plan = *kit.content.Map("Default", 0);
  plan.halfSize = 40.0f;
  plan.riverZ = 11.0f;
  auto scene = kit.out.NewScene("PlayerIsland");
  BuildDaylight(*scene);
  Instances instances;
  GameObject* island = GameObject::CreateIn(*scene, "Island");
  // Plain banks and level land, so the tests' swims and walks meet no hill.
  TerrainRule plain = kit.content.terrain;
  plain.hills = 0;
  plain.riseHeight = 0.0f;
  plain.facets = 0.0f;
  BuildIsland(kit, *island, plan, Terrain(plain, plan, {}), "Maps/Tests/PlayerIsland", instances);
  const auto crate = Template("Prefabs/FloatingCrate");
  const auto grotto = Template("Prefabs/Grotto");
  if (!crate || !grotto) return;
  for (float x : {-6.0f, 4.0f}) Place(instances, crate, island, {x, -0.3f, plan.riverZ - 1.0f + 0.3f * x});
  Place(instances, grotto, island, {14.0f, 0.0f, -10.0f});
  BuildLevelTable(*scene);
  GameObject::CreateIn(*scene, "Effects")->AddComponent<Vantor::TemporaryInstantiate>();
  AddPlayerBeaver(*scene, instances, {0.0f, 0.05f, -4.0f});
  AddPlayerControls(*scene, kit.ui);
  kit.out.WriteScene("Scenes/PlayerIsland", *scene, instances);
}

}  // namespace scenegen
