/*
 * Assembles the opening scene and writes it once its parts are in. The first map's template is
 * only read, for the point where the beaver starts; the scene itself holds a LevelLoader set to
 * map 0. Instances is handed to the steps that place templates and goes to WriteScene at the end.
 * Without the first map or a HUD the run is marked as failed and no scene is written.
 */
#include "tools/scenegen/StartScene.h"

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "src/construction/DamController.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "tools/scenegen/GuidanceUi.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/PlayableScene.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::GameObject;
using engine::Vector3;

namespace {
// Level triggers hear only the player's beaver by this name.
constexpr const char* BEAVER_NAME = "Character";
}  // namespace

void WriteStartScene(Kit& kit) {
  const auto firstMap = Template("Maps/Default/Map0");
  if (!firstMap) return kit.out.Fail("Scenes/Start needs the first map");
  auto scene = kit.out.NewScene("Start");
  BuildDaylight(*scene);
  Instances instances;
  GameObject::CreateIn(*scene, "LevelLoader")->AddComponent<Vantor::LevelLoader>()->currentMapIndex = 0;
  AddEconomy(*scene, instances);
  // The beaver starts at the first dam's respawn point.
  const Vantor::DamController* firstDam = firstMap->GetComponent<Vantor::Map>()->_dam.Get();
  // Without a dam or a respawn point the start falls back to the origin.
  const Vector3 start = firstDam && firstDam->_Respawn() ? firstDam->_Respawn()->position() : Vector3{};
  if (GameObject* beaver = AddPlayerBeaver(*scene, instances, start)) beaver->SetName(BEAVER_NAME);
  // The beaver's house starts beside it and follows it along the chain.
  if (const auto house = Template("Prefabs/Economy/House")) {
    Place(instances, house, GameObject::CreateIn(*scene, "Home"), start + Vector3{-8.0f, 0.0f, 0.0f});
  }
  AddPlayerControls(*scene, kit.ui);
  Vantor::MenuGame* hud = nullptr;
  // Needs the calls above to have filled the scene. Roots are searched in order up to the first
  // MenuGame, inactive objects included.
  for (int i = 0; i < scene->rootCount() && !hud; ++i)
    hud = scene->GetRoot(i)->GetComponentInChildren<Vantor::MenuGame>(true);
  if (!hud) return kit.out.Fail("Scenes/Start has no HUD to guide from");
  AddGuidance(*scene, *hud, kit.ui);
  kit.out.WriteScene("Scenes/Start", *scene, instances);
}

}  // namespace scenegen
