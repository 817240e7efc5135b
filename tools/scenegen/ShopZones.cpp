#include "tools/scenegen/ShopZones.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/player/PlayerDatas.h"
#include "src/shop/Shop.h"
#include "src/ui/AutoTrigger.h"
#include "tools/scenegen/PlayableScene.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/WorldMapUi.h"
#include "tools/scenegen/kit/Kit.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float PAD = 3.5f;
// From the dam: behind its sites on either side of the respawn point, in sight when the beaver
// arrives but clear of where it stands.
constexpr float SIDE = 7.0f;
constexpr float BEHIND = 23.0f;
// Nothing else is placed this close to a zone's centre.
constexpr float CLEARANCE = 5.0f;
// Powers are first offered on the second map of the chain.
constexpr int FIRST_POWER_MAP = 1;

struct Kiosk {
  const char* path;
  const char* sign;
  Color colour;
  bool isPower;
};
constexpr Kiosk KIOSKS[] = {
    {"Prefabs/Shop/UpgradeZone", "UPGRADE", Color::FromBytes(255, 193, 7), false},
    {"Prefabs/Shop/PowerZone", "POWERS", Color::FromBytes(171, 71, 188), true},
};

void BuildKiosk(Kit& kit, GameObject& root, const Kiosk& kiosk) {
  root.AddComponent<Vantor::Shop>()->_isPower = kiosk.isPower;
  // Kiosks stand on every map of every biome, so only the map drawn by its camera marks them.
  AddMapMarker(root, "Shop", Vantor::MenumapScript::EntityType::Static, 1.0f, true);
  const auto paint = kit.paints.Make(std::string("Shop/") + root.name(), kiosk.colour);
  const auto wood = kit.paints.Make("Shop/KioskWood", Color::FromBytes(141, 96, 62));
  const auto white = kit.paints.Make("Shop/KioskWhite", Color::FromBytes(250, 250, 245));
  Part(&root, "Pad", "Cylinder", paint, {0, 0.04f, 0}, {PAD, 0.04f, PAD});
  // The counter stands at the back, seen across the pad from the camera.
  Part(&root, "Counter", "Box", wood, {0, 0.5f, 1.3f}, {2.6f, 1.0f, 0.7f});
  for (float x : {-1.2f, 1.2f}) Part(&root, "Post", "Cylinder", wood, {x, 1.3f, 1.55f}, {0.15f, 1.3f, 0.15f});
  Part(&root, "Awning", "Box", paint, {0, 2.65f, 1.35f}, {3.0f, 0.2f, 1.2f}, {-12, 0, 0});
  Part(&root, "Trim", "Box", white, {0, 2.5f, 0.75f}, {3.0f, 0.15f, 0.1f}, {-12, 0, 0});

  GameObject* sign = Node(&root, "Sign", {0, 3.6f, 1.3f});
  sign->transform()->SetLocalScale(Vector3::One() * 0.01f);
  auto* canvas = sign->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetFaceCamera(true);
  sign->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
  engine::Image* board = kit.ui.Panel("Board", sign->transform(), {0.5f, 0.5f}, {0, 0}, {300, 100},
                                      Color::FromBytes(38, 50, 56, 230), true);
  kit.ui.Label("Text", board->transform(), kiosk.sign, 56, kiosk.colour);

  GameObject* zone = Trigger(&root, "Zone", {0, 1.0f, 0}, {PAD, 2.0f, PAD});
  zone->AddComponent<Vantor::AutoTrigger>()->_mask = 1u << engine::LayerMask::NameToLayer("Player");
}

// The highest level the table offers.
int LastLevel() {
  static const int last = [] {
    SceneOutput scratch("");
    auto scene = scratch.NewScene("LevelTable");
    const auto& rows = BuildLevelTable(*scene)->_datas;
    return rows.empty() ? 1 : rows.back().level;
  }();
  return last;
}

struct Spot {
  const Kiosk* kiosk;
  Vector3 at;
};

std::vector<Spot> Spots(const MapPlan& plan) {
  std::vector<Spot> spots{{&KIOSKS[0], {-SIDE, 0, plan.riverZ - BEHIND}}};
  if (plan.chainIndex >= FIRST_POWER_MAP) spots.push_back({&KIOSKS[1], {SIDE, 0, plan.riverZ - BEHIND}});
  return spots;
}

}  // namespace

void WriteShopZonePrefabs(Kit& kit) {
  for (const Kiosk& kiosk : KIOSKS) {
    kit.out.Template(kiosk.path, [&](GameObject& root) { BuildKiosk(kit, root, kiosk); });
  }
}

bool NearShopZone(const MapPlan& plan, Vector3 at) {
  for (const Spot& spot : Spots(plan)) {
    if (Vector3::Distance({at.x, 0, at.z}, spot.at) < CLEARANCE) return true;
  }
  return false;
}

void PlaceShopZones(GameObject& map, const MapPlan& plan, Instances& instances) {
  GameObject* shops = Node(&map, "Shops");
  for (const Spot& spot : Spots(plan)) {
    const auto prefab = Template(spot.kiosk->path);
    if (!prefab) continue;
    GameObject* zone = Place(instances, prefab, shops, spot.at);
    zone->GetComponent<Vantor::Shop>()->_level = std::min(plan.chainIndex + 2, LastLevel());
  }
}

}  // namespace scenegen
