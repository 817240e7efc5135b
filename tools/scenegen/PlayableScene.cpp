/*
 * Furnishes a scene with the beaver, the camera that follows it, the economy's shared objects and
 * the touch controls. The camera rig is built before the beaver, and the beaver's Character is
 * handed to it once both exist. The controls go the other way round: the game root comes first,
 * then the HUD is searched for among the scene's roots, and the joystick and power buttons are
 * attached to what was found. Looks and tables that are the same for many scenes come from
 * templates, while values set here belong to the placed instance.
 */
#include "tools/scenegen/PlayableScene.h"

#include "engine/assets/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/player/UiJoystick.h"
#include "src/resources/Inventory.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/EconomyPrefabs.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Returns the component that holds the table; AddEconomy ignores the result because the object
// already lives in the scene.
Vantor::PlayerDatas* BuildLevelTable(engine::Scene& scene) {
  using Vantor::ItemType;
  auto* datas = GameObject::CreateIn(scene, "PlayerDatas")->AddComponent<Vantor::PlayerDatas>();
  // Each row carries its third value a second time as text, so the two must be changed together:
  // 0.45f goes with "0.45s". The rows run from 1 to 10 without gaps, and LevelSkins supplies nine
  // looks for levels 2 to 10, so a new row needs a new look as well.
  datas->_datas = {{1, 9.0f, 0.50f, "0.50s", ItemType::Wood, 1},    {2, 9.5f, 0.45f, "0.45s", ItemType::Wood, 2},
                   {3, 10.0f, 0.42f, "0.42s", ItemType::Stone, 2},  {4, 10.5f, 0.38f, "0.38s", ItemType::Gold, 2},
                   {5, 11.0f, 0.35f, "0.35s", ItemType::Wood, 3},   {6, 11.5f, 0.32f, "0.32s", ItemType::Rose, 2},
                   {7, 12.0f, 0.30f, "0.30s", ItemType::Stone, 3},  {8, 12.5f, 0.28f, "0.28s", ItemType::Ruby, 2},
                   {9, 13.0f, 0.26f, "0.26s", ItemType::Saphir, 2}, {10, 13.5f, 0.24f, "0.24s", ItemType::Diamond, 2}};
  return datas;
}

// Where the camera rig starts, from the beaver: high enough behind it to see a good part of the
// island on a tall phone screen.
constexpr Vector3 PLAYER_RIG_OFFSET{0.0f, 19.0f, -16.0f};

Vantor::Cam* AddCameraRig(engine::Scene& scene, Vector3 start) {
  // Taken before the rig is created and moved. Once the camera hangs under the rig it is no longer
  // a root, so a second call on the same scene would pick up another object.
  engine::Transform* view = scene.GetRoot(0)->transform();
  GameObject* rig = GameObject::CreateIn(scene, "CameraRig");
  rig->transform()->SetPosition(start + PLAYER_RIG_OFFSET);
  auto* cam = rig->AddComponent<Vantor::Cam>();
  view->SetParent(rig->transform(), false);
  // Clearing the local position puts the camera exactly on the rig, which alone decides where it
  // stands: a start of {0, 0, 0} gives {0, 19, -16}. The downward pitch sits on the child, so the
  // rig itself stays unrotated.
  view->SetLocalPosition({});
  view->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  cam->vtCamera = view->GetComponent<engine::Camera>();
  cam->worldCamera = cam->vtCamera;
  return cam;
}

void AddPlayerControls(engine::Scene& scene, const UiBuilder& ui) {
  BuildGameRoot(scene, ui);
  auto* player = GameObject::CreateIn(scene, "Player")->AddComponent<Vantor::Player>();
  Vantor::MenuGame* hud = nullptr;
  // The search stops at the first MenuGame found. BuildGameRoot must have created one by now,
  // because hud is dereferenced right after the loop.
  for (int i = 0; i < scene.rootCount() && !hud; ++i)
    hud = scene.GetRoot(i)->GetComponentInChildren<Vantor::MenuGame>(true);
  AddJoystick(*hud, ui);
  BindPowerButtons(*hud, *player);
}

void AddJoystick(Vantor::MenuGame& hud, const UiBuilder& ui) { hud.uiJoystick = BuildJoystick(hud.transform(), ui); }

// The joystick draws its ring and knob wherever the thumb comes down.
Vantor::UiJoystick* BuildJoystick(engine::Transform* parent, const UiBuilder& ui) {
  engine::RectTransform* area = ui.Fill("Joystick", parent);
  area->transform()->SetAsFirstSibling();  // under the buttons
  auto* stick = area->gameObject()->AddComponent<Vantor::UiJoystick>();
  stick->iBg = ui.Panel("Ring", area->transform(), {0, 0}, {0, 0}, {420, 420}, Color{1, 1, 1, 0.35f}, false);
  stick->iBg->SetSprite(ui.circle);
  // Dark rims keep the pale stick readable on snow and sand.
  ui.Panel("Rim", stick->iBg->transform(), {0.5f, 0.5f}, {0, 0}, {420, 420}, Color{0, 0, 0, 0.3f}, false)
      ->SetSprite(ui.ring);
  // Parented to the ring, so the knob travels with it, and added after the ring's rim, so it draws
  // over that rim.
  stick->iPoint =
      ui.Panel("Knob", stick->iBg->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180}, Color{1, 1, 1, 0.85f}, false);
  stick->iPoint->SetSprite(ui.circle);
  // Ten units wider than the knob, so it reaches 5 units past the knob on each side.
  ui.Panel("Rim", stick->iPoint->transform(), {0.5f, 0.5f}, {0, 0}, {190, 190}, Color{0, 0, 0, 0.4f}, false)
      ->SetSprite(ui.ring);
  return stick;
}

void BindPowerButtons(Vantor::MenuGame& hud, Vantor::Player& player) {
  // The callback gets a plain Component back and casts it to Player, which holds only because the
  // target registered beside it is the player. The same goes for the two below.
  hud.bFly->onClick().AddPersistentListener(&player, "Fly",
                                            [](engine::Component& c) { static_cast<Vantor::Player&>(c).Fly(); });
  hud.bRage->onClick().AddPersistentListener(&player, "Rage",
                                             [](engine::Component& c) { static_cast<Vantor::Player&>(c).Rage(); });
  hud.bQuake->onClick().AddPersistentListener(&player, "Quake",
                                              [](engine::Component& c) { static_cast<Vantor::Player&>(c).Quake(); });
}

// Returns the placed instance, not the "PlayerBeaver" root that holds it. Without the template it
// returns null before anything is created, so no rig is left without a beaver to follow.
GameObject* AddPlayerBeaver(engine::Scene& scene, Instances& instances, Vector3 start) {
  const auto prefab = Template("Prefabs/Beaver");
  if (!prefab) return nullptr;
  Vantor::Cam* cam = AddCameraRig(scene, start);
  GameObject* beaver = Place(instances, prefab, GameObject::CreateIn(scene, "PlayerBeaver"), start);
  // Set on this instance, so the beaver template itself carries no table.
  beaver->GetComponent<Vantor::Inventory>()->_resources = BackpackTable();
  cam->chara = beaver->GetComponent<Vantor::Character>();
  return beaver;
}

void AddEconomy(engine::Scene& scene, Instances& instances) {
  GameObject* economy = GameObject::CreateIn(scene, "Economy");
  // A template that cannot be loaded is skipped and the rest of the economy is still built.
  for (const char* path : {"Prefabs/Economy/StackDatas", "Prefabs/Economy/UnlockCanvas"}) {
    if (const auto prefab = Template(path)) Place(instances, prefab, economy, {});
  }
  Node(economy, "Effects")->AddComponent<Vantor::TemporaryInstantiate>();
  BuildLevelTable(scene);
}

}  // namespace scenegen
