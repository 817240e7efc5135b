#include "tools/scenegen/StartScene.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/game/MenuGame.h"
#include "src/construction/DamController.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/resources/Inventory.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/EconomyPrefabs.h"
#include "tools/scenegen/GuidanceUi.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/SceneOutput.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

namespace {
// Level triggers hear only the player's beaver by this name.
constexpr const char* BEAVER_NAME = "Character";
}  // namespace

void WriteStartScene(SceneOutput& output, const UiBuilder& ui) {
  std::vector<std::pair<const GameObject*, std::shared_ptr<engine::Prefab>>> instances;
  std::vector<std::shared_ptr<engine::Prefab>> parts;
  for (const char* path : {"Prefabs/Beaver", "Prefabs/Economy/StackDatas", "Prefabs/Economy/UnlockCanvas", "Maps/Default/Map0"}) {
    parts.push_back(engine::Resources::Load<engine::Prefab>(path));
    if (!parts.back()) {
      std::fprintf(stderr, "scenegen: Scenes/Start needs %s\n", path);
      return;
    }
  }
  auto scene = output.NewScene("Start");
  BuildDaylight(*scene);
  auto place = [&](const std::shared_ptr<engine::Prefab>& prefab, GameObject* parent) {
    GameObject* copy = engine::Instantiate(*prefab->Root(), parent->transform());
    instances.emplace_back(copy, prefab);
    return copy;
  };

  GameObject* chain = GameObject::CreateIn(*scene, "LevelLoader");
  chain->AddComponent<Vantor::LevelLoader>()->currentMapIndex = 0;

  GameObject* economy = GameObject::CreateIn(*scene, "Economy");
  place(parts[1], economy);
  place(parts[2], economy);
  GameObject::CreateIn(*scene, "Effects", economy->transform())->AddComponent<Vantor::TemporaryInstantiate>();
  BuildLevelTable(*scene);

  // The beaver starts at the first dam's respawn point, the rig before it.
  const Vantor::DamController* firstDam = parts[3]->GetComponent<Vantor::Map>()->_dam.Get();
  const Vector3 start = firstDam && firstDam->_Respawn() ? firstDam->_Respawn()->position() : Vector3{};
  Vantor::Cam* cam = AddCameraRig(*scene, start);
  GameObject* beaverGroup = GameObject::CreateIn(*scene, "PlayerBeaver");
  GameObject* beaver = place(parts[0], beaverGroup);
  beaver->transform()->SetPosition(start);
  beaver->SetName(BEAVER_NAME);
  beaver->GetComponent<Vantor::Inventory>()->_resources = BackpackTable();
  cam->chara = beaver->GetComponent<Vantor::Character>();

  AddPlayerControls(*scene, ui);
  Vantor::MenuGame* hud = nullptr;
  for (int i = 0; i < scene->rootCount() && !hud; ++i) hud = scene->GetRoot(i)->GetComponentInChildren<Vantor::MenuGame>(true);
  AddGuidance(*scene, *hud, ui);
  output.WriteScene("Scenes/Start", *scene, instances);
}

}  // namespace scenegen
