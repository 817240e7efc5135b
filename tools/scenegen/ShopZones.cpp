#include "tools/scenegen/ShopZones.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/player/PlayerDatas.h"
#include "src/shop/Shop.h"
#include "src/ui/AutoTrigger.h"
#include "tools/scenegen/MapPlans.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* UPGRADE_ZONE = "Prefabs/Shop/UpgradeZone";
constexpr const char* POWER_ZONE = "Prefabs/Shop/PowerZone";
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
    {UPGRADE_ZONE, "UPGRADE", Color::FromBytes(255, 193, 7), false},
    {POWER_ZONE, "POWERS", Color::FromBytes(171, 71, 188), true},
};

class KioskBuilder {
 public:
  KioskBuilder(SceneOutput& out, const UiBuilder& ui) : _out(out), _ui(ui) {}

  void Write(const Kiosk& kiosk) {
    auto scene = _out.NewScene(kiosk.path);
    const std::string name = std::string(kiosk.path).substr(std::string(kiosk.path).rfind('/') + 1);
    GameObject* root = GameObject::CreateIn(*scene, name);
    root->AddComponent<Vantor::Shop>()->_isPower = kiosk.isPower;
    const auto paint = Paint(name, kiosk.colour);
    const auto wood = Paint("KioskWood", Color::FromBytes(141, 96, 62));
    const auto white = Paint("KioskWhite", Color::FromBytes(250, 250, 245));
    Part(root, "Pad", "Cylinder", paint, {0, 0.04f, 0}, {PAD, 0.04f, PAD});
    // The counter stands at the back, seen across the pad from the camera.
    Part(root, "Counter", "Box", wood, {0, 0.5f, 1.3f}, {2.6f, 1.0f, 0.7f});
    for (float x : {-1.2f, 1.2f}) Part(root, "Post", "Cylinder", wood, {x, 1.3f, 1.55f}, {0.15f, 1.3f, 0.15f});
    Part(root, "Awning", "Box", paint, {0, 2.65f, 1.35f}, {3.0f, 0.2f, 1.2f}, {-12, 0, 0});
    Part(root, "Trim", "Box", white, {0, 2.5f, 0.75f}, {3.0f, 0.15f, 0.1f}, {-12, 0, 0});

    GameObject* sign = GameObject::CreateIn(*scene, "Sign", root->transform());
    sign->transform()->SetLocalPosition({0, 3.6f, 1.3f});
    sign->transform()->SetLocalScale(Vector3::One() * 0.01f);
    auto* canvas = sign->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetFaceCamera(true);
    sign->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
    engine::Image* board = _ui.Panel("Board", sign->transform(), {0.5f, 0.5f}, {0, 0}, {300, 100},
                                     Color::FromBytes(38, 50, 56, 230), true);
    _ui.Label("Text", board->transform(), kiosk.sign, 56, kiosk.colour);

    GameObject* zone = GameObject::CreateIn(*scene, "Zone", root->transform());
    auto* volume = zone->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({PAD, 2.0f, PAD});
    volume->SetCenter({0, 1.0f, 0});
    zone->AddComponent<Vantor::AutoTrigger>()->_mask = 1u << engine::LayerMask::NameToLayer("Player");
    _out.Write(kiosk.path, {root});
  }

 private:
  std::shared_ptr<engine::Material> Paint(const std::string& name, Color colour) {
    engine::Material m(colour);
    m.SetFlatShading(true);
    return _out.Material("Shop/" + name, m);
  }
  void Part(GameObject* parent, const std::string& name, const char* mesh, const std::shared_ptr<engine::Material>& paint,
            Vector3 position, Vector3 scale, Vector3 euler = {}) {
    GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetMesh(SceneOutput::Mesh(mesh));
    r->SetSharedMaterial(paint);
  }

  SceneOutput& _out;
  const UiBuilder& _ui;
};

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

void WriteShopZonePrefabs(SceneOutput& output, const UiBuilder& ui) {
  KioskBuilder builder(output, ui);
  for (const Kiosk& kiosk : KIOSKS) builder.Write(kiosk);
}

bool NearShopZone(const MapPlan& plan, Vector3 at) {
  for (const Spot& spot : Spots(plan)) {
    if (Vector3::Distance({at.x, 0, at.z}, spot.at) < CLEARANCE) return true;
  }
  return false;
}

void PlaceShopZones(GameObject& map, const MapPlan& plan,
                    std::vector<std::pair<const GameObject*, std::shared_ptr<engine::Prefab>>>& instances) {
  GameObject* shops = GameObject::CreateIn(*map.scene(), "Shops", map.transform());
  for (const Spot& spot : Spots(plan)) {
    auto prefab = engine::Resources::Load<engine::Prefab>(spot.kiosk->path);
    if (!prefab) {
      std::fprintf(stderr, "scenegen: the maps need %s\n", spot.kiosk->path);
      continue;
    }
    GameObject* zone = engine::Instantiate(*prefab->Root(), shops->transform());
    zone->transform()->SetLocalPosition(spot.at);
    zone->GetComponent<Vantor::Shop>()->_level = std::min(plan.chainIndex + 2, LastLevel());
    instances.emplace_back(zone, prefab);
  }
}

}  // namespace scenegen
