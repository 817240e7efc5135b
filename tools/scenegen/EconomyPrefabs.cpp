#include "tools/scenegen/EconomyPrefabs.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/construction/Building.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/House.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/StackDatas.h"
#include "src/construction/Step.h"
#include "src/core/ItemType.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/resources/Breakable.h"
#include "src/resources/Inventory.h"
#include "src/resources/Pickup.h"
#include "src/ui/UnlockCanvas.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/PlayerPrefabs.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::ItemType;

namespace {


Color KindColour(ItemType kind) {
  switch (kind) {
    case ItemType::Wood: return Color::FromBytes(150, 98, 52);
    case ItemType::Stone: return Color::FromBytes(158, 160, 170);
    case ItemType::Gold: return Color::FromBytes(255, 196, 36);
    case ItemType::Ruby: return Color::FromBytes(226, 30, 70);
    case ItemType::Saphir: return Color::FromBytes(40, 96, 235);
    case ItemType::Emerald: return Color::FromBytes(24, 196, 100);
    case ItemType::Diamond: return Color::FromBytes(170, 244, 255);
    case ItemType::Rose: return Color::FromBytes(245, 96, 160);
  }
  return Color::White();
}

float Disc(float u, float v, float r) { return r - std::hypot(u, v); }
float Box(float u, float v, float hx, float hy) { return std::min(hx - std::fabs(u), hy - std::fabs(v)); }

// Everything the economy's templates are made of: flat-shaded primitives in a bright palette.
class Economy {
 public:
  Economy(SceneOutput& output, const UiBuilder& ui) : _out(output), _ui(ui) {}

  // The shared paints; the table of their files fills them.
  std::shared_ptr<engine::Material> _leaf, _darkLeaf, _snow, _trunk, _rock, _water, _meadow, _sand, _plank, _roof, _mud;

  void WritePrefabs();
  // The templates the island places, loaded back by path.
  void LoadPrefabs();
  void WriteIsland();

 private:
  std::shared_ptr<engine::Material> Paint(const std::string& name, Color colour) {
    engine::Material m(colour);
    m.SetFlatShading(true);
    return _out.Material("Economy/" + name, m);
  }

  // A coloured primitive under parent.
  GameObject* Part(GameObject* parent, const std::string& name, const char* mesh,
                   const std::shared_ptr<engine::Material>& paint, Vector3 position, Vector3 scale,
                   Vector3 euler = {}) {
    GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetMesh(SceneOutput::Mesh(mesh));
    r->SetSharedMaterial(paint);
    return go;
  }

  // Writes a one-root template and loads it back so that other files can name it.
  std::shared_ptr<engine::Prefab> Save(const std::string& path, const std::function<void(GameObject&)>& build) {
    auto scene = _out.NewScene(path);
    GameObject* root = GameObject::CreateIn(*scene, path.substr(path.rfind('/') + 1));
    build(*root);
    if (!_out.Write(path, {root})) return nullptr;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) std::fprintf(stderr, "scenegen: %s was written but does not load\n", path.c_str());
    return prefab;
  }

  void TokenModel(GameObject& at, ItemType kind);
  void WriteKinds();
  void WriteBreakables();
  std::shared_ptr<engine::Prefab> Breakable(const std::string& name, ItemType kind, float health, int pickups,
                                            float regrow, Vector3 colliderSize,
                                            const std::function<void(GameObject&)>& model);
  void SiteInterface(GameObject& site, Vantor::Construction& c, float radius);
  // The delivery zone, resource point and interface shared by every site; the stack comes after.
  template <class Site>
  Site* SiteBase(GameObject& root, ItemType kind, int required, Vector3 stackAt);
  // A wall across a river running along x: it spans `span` along z, its base at stackAt.
  Vantor::ConstructionDam* WallSite(GameObject& root, ItemType kind, int required, float height, float span,
                                    Vector3 stackAt);
  void Lodge(GameObject& root);
  Vantor::ConstructionDam* PileSite(GameObject& root, ItemType kind, int required);
  void WriteSites();
  void WriteLodgeAndHouse();
  void WriteUnlockOffer();
  void WriteStackDatas();

  SceneOutput& _out;
  const UiBuilder& _ui;
  std::array<std::shared_ptr<engine::Material>, Vantor::ITEM_TYPE_COUNT> _kindPaint;
  std::array<std::shared_ptr<engine::Sprite>, Vantor::ITEM_TYPE_COUNT> _icons;
  std::array<std::shared_ptr<engine::Prefab>, Vantor::ITEM_TYPE_COUNT> _pickups, _tokens, _counters;
  std::vector<std::pair<std::string, std::shared_ptr<engine::Prefab>>> _breakables;
  std::shared_ptr<engine::Prefab> _sparkles, _lodge, _house, _unlock, _stackDatas;
};

void Economy::TokenModel(GameObject& at, ItemType kind) {
  const auto& paint = _kindPaint[static_cast<size_t>(kind)];
  switch (kind) {
    case ItemType::Wood:
      Part(&at, "Log", "Cylinder", paint, {}, {0.28f, 0.3f, 0.28f}, {0, 0, 90});
      break;
    case ItemType::Stone:
      Part(&at, "Pebble", "Box", paint, {}, {0.42f, 0.32f, 0.36f}, {10, 35, 15});
      break;
    case ItemType::Gold:
      Part(&at, "Nugget", "Box", paint, {}, {0.36f, 0.22f, 0.3f}, {0, 20, 0});
      break;
    case ItemType::Rose:
      Part(&at, "Bloom", "Sphere", paint, {}, {0.36f, 0.3f, 0.36f});
      Part(&at, "Leaf", "Cone", _leaf, {0, -0.2f, 0}, {0.3f, 0.12f, 0.3f}, {180, 0, 0});
      break;
    default:  // the four crystals
      Part(&at, "Top", "Cone", paint, {0, 0.12f, 0}, {0.3f, 0.26f, 0.3f});
      Part(&at, "Bottom", "Cone", paint, {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, {180, 0, 0});
      break;
  }
}

void Economy::WriteKinds() {
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const auto kind = static_cast<ItemType>(k);
    const std::string name = Vantor::ItemTypeName(kind);
    _kindPaint[static_cast<size_t>(k)] = Paint(name, KindColour(kind));
  }
  // Icons for the sites and the shop, white shapes tinted by the interface.
  const std::array<std::function<float(float, float)>, Vantor::ITEM_TYPE_COUNT> shapes = {
      [](float u, float v) { return std::max(Box(u, v - 0.3f, 0.8f, 0.2f), Box(u, v + 0.3f, 0.8f, 0.2f)); },
      [](float u, float v) { return Disc(u * 0.8f, v, 0.8f) - 0.15f * std::fabs(std::sin(u * 5.0f)); },
      [](float u, float v) { return Box(u, v, 0.75f, 0.45f) - 0.1f; },
      [](float u, float v) { return 0.85f - std::fabs(u) - std::fabs(v) * 0.8f; },
      [](float u, float v) { return 0.85f - std::fabs(u) * 0.8f - std::fabs(v); },
      [](float u, float v) { return std::min(Box(u, v, 0.55f, 0.85f), 0.95f - std::fabs(u) - std::fabs(v) * 0.5f); },
      [](float u, float v) { return std::min(0.9f - std::fabs(u) - std::max(v, 0.0f) * 2.0f, 0.4f + v); },
      [](float u, float v) {
        const float petals = 0.55f + 0.25f * std::cos(std::atan2(v, u) * 5.0f);
        return petals - std::hypot(u, v);
      }};
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const auto kind = static_cast<ItemType>(k);
    const std::string name = Vantor::ItemTypeName(kind);
    _icons[static_cast<size_t>(k)] = _out.Sprite("Sprites/Resources/" + name, 96, shapes[static_cast<size_t>(k)]);
    _pickups[static_cast<size_t>(k)] = Save("Prefabs/Economy/Pickups/" + name, [&](GameObject& root) {
      root.SetTag("Pickup");
      root.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
      auto* body = root.AddComponent<engine::Rigidbody>();
      // The hop is an impulse: at mass 1 pieces land a few units away, inside the beaver's reach.
      body->SetMass(1.0f);
      body->SetAngularDrag(2.0f);
      root.AddComponent<Vantor::Pickup>()->_prefab_inventory = kind;
      TokenModel(root, kind);
    });
    _tokens[static_cast<size_t>(k)] =
        Save("Prefabs/Economy/Tokens/" + name, [&](GameObject& root) { TokenModel(root, kind); });
    // The counter on the back: a block of the kind and its number beside it, facing the camera.
    _counters[static_cast<size_t>(k)] = Save("Prefabs/Economy/Counters/" + name, [&](GameObject& root) {
      GameObject* block = GameObject::CreateIn(*root.scene(), "Block", root.transform());
      block->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
      TokenModel(*block, kind);
      GameObject* label = GameObject::CreateIn(*root.scene(), "Number", root.transform());
      label->transform()->SetLocalPosition({0.75f, 0, 0});
      label->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
      auto* canvas = label->AddComponent<engine::Canvas>();
      canvas->SetRenderMode(engine::RenderMode::WorldSpace);
      canvas->SetFaceCamera(true);
      label->AddComponent<engine::RectTransform>()->SetSizeDelta({160, 90});
      _ui.Label("Count", label->transform(), "0", 80, Color::White())->SetOutline(Color::FromBytes(40, 28, 20), 6.0f);
    });
  }
}

std::shared_ptr<engine::Prefab> Economy::Breakable(const std::string& name, ItemType kind, float health, int pickups,
                                                   float regrow, Vector3 colliderSize,
                                                   const std::function<void(GameObject&)>& model) {
  auto prefab = Save("Prefabs/Economy/Breakables/" + name, [&](GameObject& root) {
    root.SetTag("Breakable");
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(colliderSize);
    box->SetCenter({0, colliderSize.y * 0.5f, 0});
    auto* b = root.AddComponent<Vantor::Breakable>();
    b->_health = health;
    b->_pickupCount = pickups;
    b->_restoreDuration = regrow;
    b->_pickup = _pickups[static_cast<size_t>(kind)];
    model(*GameObject::CreateIn(*root.scene(), "Model", root.transform()));
    // A felled tree leaves its stump until it grows back: the stump is not part of the model.
    if (kind == ItemType::Wood) Part(&root, "Stump", "Cylinder", _trunk, {0, 0.15f, 0}, {0.46f, 0.15f, 0.46f});
  });
  _breakables.emplace_back(name, prefab);
  return prefab;
}

void Economy::WriteBreakables() {
  auto pine = [this](const std::shared_ptr<engine::Material>& crown) {
    return [this, crown](GameObject& m) {
      Part(&m, "Trunk", "Cylinder", _trunk, {0, 0.6f, 0}, {0.35f, 0.6f, 0.35f});
      Part(&m, "Low", "Cone", crown, {0, 1.6f, 0}, {1.8f, 1.4f, 1.8f});
      Part(&m, "High", "Cone", crown, {0, 2.6f, 0}, {1.3f, 1.2f, 1.3f});
    };
  };
  Breakable("Pine", ItemType::Wood, 3, 3, 60, {0.9f, 3.2f, 0.9f}, pine(_darkLeaf));
  Breakable("SnowyPine", ItemType::Wood, 3, 3, 60, {0.9f, 3.2f, 0.9f}, pine(_snow));
  Breakable("Oak", ItemType::Wood, 3, 3, 60, {0.9f, 3.0f, 0.9f}, [this](GameObject& m) {
    Part(&m, "Trunk", "Cylinder", _trunk, {0, 0.8f, 0}, {0.4f, 0.8f, 0.4f});
    Part(&m, "Crown", "Sphere", _leaf, {0, 2.3f, 0}, {2.2f, 1.8f, 2.2f});
    Part(&m, "Tuft", "Sphere", _leaf, {0.6f, 2.9f, 0.3f}, {1.2f, 1.0f, 1.2f});
  });
  Breakable("Palm", ItemType::Wood, 3, 3, 60, {0.7f, 3.2f, 0.7f}, [this](GameObject& m) {
    Part(&m, "Trunk", "Cylinder", _trunk, {0, 1.3f, 0}, {0.25f, 1.3f, 0.25f}, {0, 0, 6});
    for (int i = 0; i < 5; ++i) {
      Part(&m, "Frond", "Box", _leaf, {0, 2.7f, 0}, {0.35f, 0.08f, 2.0f}, {15, 72.0f * static_cast<float>(i), 0});
    }
  });
  Breakable("Rock", ItemType::Stone, 5, 3, 60, {1.6f, 1.2f, 1.4f}, [this](GameObject& m) {
    Part(&m, "Big", "Box", _rock, {0, 0.5f, 0}, {1.4f, 1.0f, 1.2f}, {8, 25, 6});
    Part(&m, "Small", "Box", _rock, {0.6f, 0.3f, 0.4f}, {0.7f, 0.6f, 0.6f}, {-10, 50, 12});
  });
  Breakable("GoldOre", ItemType::Gold, 6, 2, 60, {1.5f, 1.2f, 1.3f}, [this](GameObject& m) {
    Part(&m, "Rock", "Box", _rock, {0, 0.5f, 0}, {1.3f, 1.0f, 1.1f}, {5, 30, 5});
    for (int i = 0; i < 4; ++i) {
      const float a = 1.6f * static_cast<float>(i);
      Part(&m, "Vein", "Box", _kindPaint[static_cast<size_t>(ItemType::Gold)],
           {0.62f * std::cos(a), 0.6f + 0.25f * static_cast<float>(i % 2), 0.55f * std::sin(a)}, {0.45f, 0.35f, 0.45f},
           {0, 40.0f * static_cast<float>(i), 20});
    }
  });
  Breakable("RoseBush", ItemType::Rose, 2, 2, 45, {1.2f, 1.1f, 1.2f}, [this](GameObject& m) {
    Part(&m, "Bush", "Sphere", _leaf, {0, 0.55f, 0}, {1.3f, 1.0f, 1.3f});
    for (int i = 0; i < 5; ++i) {
      const float a = 1.25f * static_cast<float>(i);
      Part(&m, "Bloom", "Sphere", _kindPaint[static_cast<size_t>(ItemType::Rose)],
           {0.5f * std::cos(a), 0.75f + 0.15f * static_cast<float>(i % 2), 0.5f * std::sin(a)}, {0.32f, 0.32f, 0.32f});
    }
  });
  struct Crystal {
    const char* name;
    ItemType kind;
    float health;
    float regrow;
  };
  for (const Crystal& c : {Crystal{"RubyCrystal", ItemType::Ruby, 8, 75}, Crystal{"SaphirCrystal", ItemType::Saphir, 8, 75},
                           Crystal{"EmeraldCrystal", ItemType::Emerald, 8, 75},
                           Crystal{"DiamondCrystal", ItemType::Diamond, 10, 90}}) {
    Breakable(c.name, c.kind, c.health, 2, c.regrow, {1.2f, 1.8f, 1.2f}, [this, kind = c.kind](GameObject& m) {
      const auto& paint = _kindPaint[static_cast<size_t>(kind)];
      Part(&m, "Base", "Box", _rock, {0, 0.15f, 0}, {1.2f, 0.3f, 1.1f}, {0, 15, 0});
      Part(&m, "Spike", "Cone", paint, {0, 0.9f, 0}, {0.55f, 1.5f, 0.55f});
      Part(&m, "Left", "Cone", paint, {-0.35f, 0.6f, 0.1f}, {0.35f, 0.9f, 0.35f}, {0, 0, 22});
      Part(&m, "Right", "Cone", paint, {0.3f, 0.55f, -0.15f}, {0.3f, 0.8f, 0.3f}, {-15, 0, -25});
    });
  }
}

// The count text and the resource icon on a tilted sign, and the zone's circle flat on the ground.
void Economy::SiteInterface(GameObject& site, Vantor::Construction& c, float radius) {
  engine::Scene& scene = *site.scene();
  GameObject* ground = GameObject::CreateIn(scene, "Ground", site.transform());
  ground->transform()->SetLocalPosition({0, 0.06f, 0});
  ground->transform()->SetLocalEulerAngles({90, 0, 0});
  ground->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  ground->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  engine::Image* circle = _ui.Panel("Circle", ground->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100},
                                    Color(0.16f, 0.12f, 0.1f, 0.38f), false);
  circle->SetSprite(_ui.circle);
  circle->transform()->SetLocalScale(Vector3::One() * (radius / 50.0f));
  c._circleZone = circle;
  // The progress ring round the zone, filling clockwise from the top.
  engine::Image* ring = _ui.Panel("Progress", ground->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100},
                                  Color::FromBytes(255, 202, 40), false);
  ring->SetSprite(_ui.ring);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  ring->SetFillOrigin(2);  // radial origins: bottom, right, top, left
  ring->SetFillAmount(0.0f);
  ring->SetRaycastTarget(false);
  ring->transform()->SetLocalScale(Vector3::One() * (radius / 50.0f));
  c._progressRing = ring;

  GameObject* sign = GameObject::CreateIn(scene, "Sign", site.transform());
  sign->transform()->SetLocalPosition({0, 0.8f, 0});
  sign->transform()->SetLocalEulerAngles({55, 0, 0});
  sign->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  sign->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  engine::RectTransform* count = _ui.Element("Count", sign->transform(), {0.5f, 0.5f}, {0, 0}, {320, 110});
  count->transform()->SetLocalScale(Vector3::One() * 0.012f);
  engine::Text* text = count->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(96);
  text->SetBold(true);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetOutline(Color::FromBytes(40, 28, 20), 7.0f);
  text->SetRaycastTarget(false);
  c._resourcesText = text;
  // The kind's icon on a dark disc, so a pale icon shows on snow and sand.
  engine::Image* disc = _ui.Panel("IconDisc", sign->transform(), {0.5f, 0.5f}, {-2.6f, 0}, {100, 100},
                                  Color::FromBytes(40, 28, 20, 190), false);
  disc->SetSprite(_ui.circle);
  disc->transform()->SetLocalScale(Vector3::One() * 0.015f);
  disc->SetRaycastTarget(false);
  c._resourceBadge = disc;
  engine::Image* icon = _ui.Panel("Icon", sign->transform(), {0.5f, 0.5f}, {-2.6f, 0}, {100, 100}, Color::White(), false);
  icon->transform()->SetLocalScale(Vector3::One() * 0.011f);
  icon->SetRaycastTarget(false);
  c._resourceImage = icon;
}

template <class Site>
Site* Economy::SiteBase(GameObject& root, ItemType kind, int required, Vector3 stackAt) {
  engine::Scene& scene = *root.scene();
  auto* site = root.AddComponent<Site>();
  site->constructionName = root.name();
  site->_itemType = kind;
  site->_requiredResources = required;
  GameObject* zone = GameObject::CreateIn(scene, "Zone", root.transform());
  zone->SetTag("Construction");
  auto* volume = zone->AddComponent<engine::BoxCollider>();
  volume->SetTrigger(true);
  volume->SetSize({3.5f, 2.0f, 3.5f});
  volume->SetCenter({0, 1.0f, 0});
  GameObject* point = GameObject::CreateIn(scene, "ResourcePoint", root.transform());
  point->transform()->SetLocalPosition(stackAt + Vector3{0, 1.0f, 0});
  site->_resourcePoint = point->transform();
  SiteInterface(root, *site, 1.8f);
  GameObject* parentStack = GameObject::CreateIn(scene, "ParentStack", root.transform());
  parentStack->transform()->SetLocalPosition(stackAt);
  site->_parentStack = parentStack->transform();
  GameObject::CreateIn(scene, "Stack", parentStack->transform());
  return site;
}

// A dam wall grown in height as wood arrives: the stack's single child, pivoted at its base.
Vantor::ConstructionDam* Economy::WallSite(GameObject& root, ItemType kind, int required, float height, float span,
                                           Vector3 stackAt) {
  auto* site = SiteBase<Vantor::ConstructionDam>(root, kind, required, stackAt);
  engine::Transform* stack = site->_parentStack->GetChild(0);
  GameObject* wall = GameObject::CreateIn(*root.scene(), "Wall", stack);
  // A beaver's dam: a core of mud faced on both sides with rows of logs in two woods, sticks
  // poking out of the top and stones along the foot. Built in units of the wall's height, which
  // the wall grows in as the wood arrives.
  Part(wall, "Mud", "Box", _mud, {0, 0.48f, 0}, {1.3f, 0.96f, span * 0.98f});
  constexpr int ROWS = 5;
  const float row = 1.0f / static_cast<float>(ROWS);
  for (int i = 0; i < ROWS; ++i) {
    const float y = row * (0.5f + static_cast<float>(i));
    for (float side : {-1.0f, 1.0f}) {
      const bool light = (i + (side > 0 ? 1 : 0)) % 2 == 0;
      // Rows stagger a little in length and place, as logs laid by hand do.
      const float length = span * (0.94f + 0.05f * static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 3) * 0.5f);
      const float shift = 0.12f * static_cast<float>((i * 5 + (side > 0 ? 1 : 0)) % 3 - 1);
      Part(wall, "Log", "Cylinder", light ? _plank : _trunk, {side * 0.55f, y, shift}, {0.75f, length * 0.5f, row},
           {90, 0, 0});
    }
  }
  for (int i = 0; i < 4; ++i) {
    const float z = span * (-0.36f + 0.24f * static_cast<float>(i));
    Part(wall, "Stick", "Cylinder", _trunk, {0.1f * static_cast<float>(i % 2 * 2 - 1), 1.0f, z}, {0.12f, 0.12f, 0.12f},
         {0, 0, 20.0f * static_cast<float>(i % 2 * 2 - 1)});
  }
  const int stones = static_cast<int>(span / 1.6f);
  for (int i = 0; i < stones; ++i) {
    const float z = span * (-0.45f + 0.9f * (static_cast<float>(i) + 0.5f) / static_cast<float>(stones));
    for (float side : {-1.0f, 1.0f}) {
      Part(wall, "Stone", "Box", _rock, {side * 1.0f, 0.05f, z + side * 0.3f}, {0.5f, 0.12f, 0.6f},
           {0, 25.0f * static_cast<float>(i % 3) + side * 10.0f, 0});
    }
  }
  wall->transform()->SetLocalScale({1, height, 1});
  return site;
}

// A pile whose pieces pop in one by one: five layers of the kind.
Vantor::ConstructionDam* Economy::PileSite(GameObject& root, ItemType kind, int required) {
  auto* site = SiteBase<Vantor::ConstructionDam>(root, kind, required, {0, 0, 2.8f});
  engine::Transform* stack = site->_parentStack->GetChild(0);
  GameObject* stackObject = stack->gameObject();
  const auto& paint = _kindPaint[static_cast<size_t>(kind)];
  for (int i = 0; i < 5; ++i) {
    const float y = 0.35f + 0.6f * static_cast<float>(i);
    const float turn = 30.0f * static_cast<float>(i);
    if (kind == ItemType::Wood) {
      Part(stackObject, "Layer" + std::to_string(i), "Cylinder", paint, {0, y, 0}, {0.6f, 1.1f, 0.6f}, {0, turn, 90});
    } else {
      Part(stackObject, "Layer" + std::to_string(i), "Box", paint, {0, y, 0},
           {1.6f - 0.15f * static_cast<float>(i), 0.6f, 1.4f - 0.1f * static_cast<float>(i)}, {0, turn, 0});
    }
  }
  return site;
}

void Economy::WriteSites() {
  Save("Prefabs/Economy/Sites/DamWall",
       [this](GameObject& root) { WallSite(root, ItemType::Wood, 10, Vantor::DamController::STEP_HEIGHT, 11.0f, {0, 0, 6}); });
  Save("Prefabs/Economy/Sites/LogPile", [this](GameObject& root) { PileSite(root, ItemType::Wood, 10); });
  Save("Prefabs/Economy/Sites/StonePile", [this](GameObject& root) { PileSite(root, ItemType::Stone, 10); });
  _sparkles = Save("Prefabs/Economy/Sparkles", [](GameObject& root) {
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->loop = false;
    p->duration = 1.0f;
    p->rateOverTime = 0.0f;
    p->bursts = {{0.0f, 40}};
    p->startLifetime = {0.6f, 1.2f};
    p->startSpeed = {3.0f, 7.0f};
    p->startSize = {0.2f, 0.45f};
    p->startColor = Color::FromBytes(255, 230, 90);
    p->gravityModifier = 0.6f;
    p->shape = engine::ParticleShape::Cone;
    p->angle = 40.0f;
    p->radius = 0.8f;
    p->sizeOverLifetimeEnd = 0.2f;
  });
}

// The lodge: a floor of logs, stone walls, then a roof, built one after the other.
void Economy::Lodge(GameObject& root) {
  auto* lodge = root.AddComponent<Vantor::MultiConstruction>();
  lodge->_fxComplete = _sparkles;
  GameObject* floor = GameObject::CreateIn(*root.scene(), "Floor", root.transform());
  floor->transform()->SetLocalPosition({-4.5f, 0, 0});
  PileSite(*floor, ItemType::Wood, 8);
  GameObject* walls = GameObject::CreateIn(*root.scene(), "Walls", root.transform());
  PileSite(*walls, ItemType::Stone, 6);
  GameObject* roof = GameObject::CreateIn(*root.scene(), "Roof", root.transform());
  roof->transform()->SetLocalPosition({4.5f, 0, 0});
  auto* site = SiteBase<Vantor::ConstructionDam>(*roof, ItemType::Wood, 6, {0, 0, 2.8f});
  GameObject* stack = site->_parentStack->GetChild(0)->gameObject();
  Part(stack, "Base", "Cylinder", _plank, {0, 0.5f, 0}, {2.4f, 0.5f, 2.4f});
  Part(stack, "Dome", "Cone", _roof, {0, 1.8f, 0}, {3.0f, 1.6f, 3.0f});
  Part(stack, "Door", "Box", _trunk, {0, 0.6f, -1.15f}, {0.7f, 1.0f, 0.2f});
}

void Economy::WriteLodgeAndHouse() {
  _lodge = Save("Prefabs/Economy/Lodge", [this](GameObject& root) { Lodge(root); });
  _house = Save("Prefabs/Economy/House", [this](GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(20.0f);
    body->SetConstraints(engine::FREEZE_ROTATION);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({2.4f, 2.2f, 2.4f});
    box->SetCenter({0, 1.1f, 0});
    root.AddComponent<Vantor::House>();
    GameObject* model = GameObject::CreateIn(*root.scene(), "Model", root.transform());
    Part(model, "Hut", "Cylinder", _plank, {0, 0.7f, 0}, {2.2f, 0.7f, 2.2f});
    Part(model, "Roof", "Cone", _roof, {0, 1.8f, 0}, {2.8f, 1.0f, 2.8f});
    Part(model, "Door", "Box", _trunk, {0, 0.55f, -1.05f}, {0.6f, 0.9f, 0.15f});
  });
}

void Economy::WriteUnlockOffer() {
  _unlock = Save("Prefabs/Economy/UnlockCanvas", [this](GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetFaceCamera(true);
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({360, 260});
    root.AddComponent<Vantor::UnlockCanvas>();
    engine::Image* panel = _ui.Panel("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {360, 260},
                                     Color::FromBytes(38, 50, 56, 230), true);
    _ui.Label("Title", _ui.Element("TitleBox", panel->transform(), {0.5f, 1.0f}, {0, -60}, {340, 90})->transform(),
              "FINISH NOW", 52, Color::White());
    _ui.Button("Unlock", panel->transform(), {0.5f, 0.0f}, {0, 80}, {280, 110}, Color::FromBytes(76, 175, 80),
               "WATCH AD");
  });
}

void Economy::WriteStackDatas() {
  _stackDatas = Save("Prefabs/Economy/StackDatas", [this](GameObject& root) {
    auto* table = root.AddComponent<Vantor::StackDatas>();
    for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
      table->_datas.push_back({static_cast<ItemType>(k), _tokens[static_cast<size_t>(k)], _icons[static_cast<size_t>(k)]});
    }
  });
}

// Where the island's things stand: south bank z < 6, river 6..16, north bank beyond.
constexpr float RIVER_SOUTH = 6.0f;
constexpr float RIVER_NORTH = 16.0f;
constexpr float RIVER_BED = -2.5f;
constexpr float RIVER_SURFACE = -0.7f;
constexpr int GROUND_LAYER = 14;  // footsteps look for the ground here

GameObject* Group(engine::Scene& scene, const std::string& name) { return GameObject::CreateIn(scene, name); }

void Economy::WriteIsland() {
  auto beaverPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/Beaver");
  auto riverPrefab = engine::Resources::Load<engine::Prefab>("Prefabs/RiverPiece");
  if (!beaverPrefab || !riverPrefab) {
    std::fprintf(stderr, "scenegen: Scenes/BuildIsland needs Prefabs/Beaver and Prefabs/RiverPiece\n");
    return;
  }
  auto scene = _out.NewScene("BuildIsland");
  BuildDaylight(*scene);
  std::vector<std::pair<const GameObject*, std::shared_ptr<engine::Prefab>>> instances;
  auto place = [&](const std::shared_ptr<engine::Prefab>& prefab, GameObject* group, Vector3 at, float yaw) {
    GameObject* copy = engine::Instantiate(*prefab->Root(), at, engine::Quaternion::Euler(0, yaw, 0), group->transform());
    instances.emplace_back(copy, prefab);
    return copy;
  };

  // The land: two banks, the river bed, a beach all round and the sea.
  GameObject* land = Group(*scene, "Land");
  Part(land, "Sea", "Plane", _water, {0, -1.5f, 0}, {30, 1, 30});
  Part(land, "Beach", "Cylinder", _sand, {0, -1.1f, 10}, {104, 1.0f, 104});
  for (const auto& [name, z, depth] : {std::tuple{"SouthBank", -20.0f, 52.0f}, std::tuple{"NorthBank", 36.0f, 40.0f}}) {
    GameObject* bank = Part(land, name, "Box", _meadow, {0, -1.0f, z}, {90, 2.0f, depth});
    bank->SetTag("Grass");
    bank->SetLayer(GROUND_LAYER);
    bank->AddComponent<engine::BoxCollider>();
  }
  GameObject* bed = Part(land, "RiverBed", "Box", _sand, {0, RIVER_BED - 0.5f, 11}, {90, 1.0f, 10});
  bed->SetTag("Rock");
  bed->SetLayer(GROUND_LAYER);
  bed->AddComponent<engine::BoxCollider>();
  place(riverPrefab, land, {0, -0.35f, 11}, 0);

  // The dam across the river at x = 0, fed from the south bank: three steps of Map0's sizes.
  GameObject* damObject = Group(*scene, "Dam");
  auto* dam = damObject->AddComponent<Vantor::DamController>();
  // No level loader on this island: a building holder opens the dam's first step when it starts.
  damObject->AddComponent<Vantor::Building>();
  dam->_fxComplete = _sparkles;
  GameObject* view = GameObject::CreateIn(*scene, "DamView", damObject->transform());
  // The rig's camera keeps looking 45° down towards +z, so the point stands back and above.
  view->transform()->SetPosition({0, 17, -7});
  dam->_damView = view->transform();
  GameObject* respawn = GameObject::CreateIn(*scene, "Respawn", damObject->transform());
  respawn->transform()->SetPosition({0, 0.1f, -3});
  dam->_respawn = respawn->transform();
  GameObject* tp = Part(damObject, "Teleporter", "Cylinder", _kindPaint[static_cast<size_t>(ItemType::Gold)],
                        {0, 0.05f, -8}, {3, 0.05f, 3});
  dam->_tp = tp;
  GameObject* spray = GameObject::CreateIn(*scene, "Spray", damObject->transform());
  spray->transform()->SetPosition({0, -0.3f, 11});
  auto* water = spray->AddComponent<engine::ParticleSystem>();
  water->startColor = Color::FromBytes(225, 245, 254);
  water->startSpeed = {2.0f, 4.0f};
  water->startSize = {0.2f, 0.5f};
  water->startLifetime = {0.5f, 1.0f};
  water->rateOverTime = 25.0f;
  water->gravityModifier = 0.8f;
  water->radius = 3.0f;
  GameObject* sign = Part(damObject, "Warning", "Box", _trunk, {-3, 0.8f, 3}, {0.15f, 1.6f, 0.15f});
  Part(sign, "Board", "Box", _kindPaint[static_cast<size_t>(ItemType::Ruby)], {0, 0.4f, 0}, {6, 0.3f, 0.2f});
  dam->_objectsToDisableOnComplete = {spray, sign};
  struct SitePlan {
    const char* name;
    ItemType kind;
    int required;
    float x;
  };
  const std::vector<std::vector<SitePlan>> steps = {
      {{"Wall0", ItemType::Wood, 10, 0.0f}},
      {{"Wall1", ItemType::Wood, 15, -4.5f}, {"Buttress0", ItemType::Stone, 10, -9.5f}},
      {{"Wall2", ItemType::Wood, 20, 4.5f}, {"Buttress1", ItemType::Stone, 15, 9.5f}}};
  const float zone = RIVER_SOUTH - 3.5f;
  for (size_t k = 0; k < steps.size(); ++k) {
    GameObject* step = GameObject::CreateIn(*scene, "Step" + std::to_string(k), damObject->transform());
    dam->_steps.push_back(step->AddComponent<Vantor::Step>());
    dam->_mainResourceIcon.push_back(_icons[static_cast<size_t>(ItemType::Wood)]);
    for (const SitePlan& planned : steps[k]) {
      GameObject* site = GameObject::CreateIn(*scene, planned.name, step->transform());
      site->transform()->SetLocalPosition({planned.x, 0, zone});
      if (planned.kind == ItemType::Wood) {
        // Each level's wall sits on the one below, all of them across the river at x = 0.
        const float step = Vantor::DamController::STEP_HEIGHT;
        // The first wall starts just under the surface, so it shows from its first layer.
        const float bottom = k == 0 ? RIVER_SURFACE - 0.2f : step * static_cast<float>(k);
        const float top = step * static_cast<float>(k + 1);
        WallSite(*site, planned.kind, planned.required, top - bottom, RIVER_NORTH - RIVER_SOUTH + 1.0f,
                 {-planned.x, bottom, 0.5f * (RIVER_SOUTH + RIVER_NORTH) - zone});
      } else {
        PileSite(*site, planned.kind, planned.required);
      }
    }
  }

  // A lodge and the house that follows the beaver.
  GameObject* village = Group(*scene, "Village");
  GameObject* lodge = GameObject::CreateIn(*scene, "Lodge", village->transform());
  lodge->transform()->SetPosition({-24, 0, -16});
  Lodge(*lodge);
  place(_house, village, {-24, 0.05f, -24}, 0);

  // Enough to break: about 25 trees and 12 rocks for the dam and the lodge, a few others to carry.
  GameObject* nature = Group(*scene, "Breakables");
  engine::Random::InitState(20251223);
  auto spot = [](Vector3 at) {
    const bool nearDam = std::fabs(at.x) < 13 && at.z > -8;
    const bool nearLodge = at.x < -16 && at.x > -32 && at.z < -8 && at.z > -30;
    const bool nearStart = std::fabs(at.x) < 5 && at.z > -14 && at.z < -2;
    return !nearDam && !nearLodge && !nearStart;
  };
  std::vector<Vector3> taken;
  auto scatter = [&](const std::vector<std::string>& kinds, int count, float zMin, float zMax) {
    for (int placed = 0; placed < count;) {
      const Vector3 at{engine::Random::Range(-40.0f, 40.0f), 0, engine::Random::Range(zMin, zMax)};
      if (!spot(at)) continue;
      bool crowded = false;
      for (const Vector3& other : taken) crowded |= Vector3::Distance(at, other) < 3.5f;
      if (crowded) continue;
      taken.push_back(at);
      const std::string& kind = kinds[static_cast<size_t>(placed) % kinds.size()];
      for (const auto& [name, prefab] : _breakables) {
        if (name == kind) place(prefab, nature, at, engine::Random::Range(0.0f, 360.0f));
      }
      ++placed;
    }
  };
  scatter({"Pine", "Oak"}, 19, -42, 3);
  scatter({"Pine", "Oak", "Palm"}, 6, 19, 50);
  scatter({"Rock"}, 12, -42, 3);
  scatter({"GoldOre", "RoseBush"}, 6, -42, 3);

  // The economy's scene-wide parts.
  GameObject* shared = Group(*scene, "Economy");
  place(_stackDatas, shared, {}, 0);
  place(_unlock, shared, {}, 0);
  GameObject::CreateIn(*scene, "Effects", shared->transform())->AddComponent<Vantor::TemporaryInstantiate>();
  BuildLevelTable(*scene);

  // The beaver and its camera rig, the rig first.
  const Vector3 start{0.0f, 0.05f, -8.0f};
  Vantor::Cam* cam = AddCameraRig(*scene, start);
  GameObject* beaver = place(beaverPrefab, Group(*scene, "PlayerBeaver"), start, 0);
  beaver->GetComponent<Vantor::Inventory>()->_resources = BackpackTable();
  cam->chara = beaver->GetComponent<Vantor::Character>();

  AddPlayerControls(*scene, _ui);
  _out.WriteScene("Scenes/BuildIsland", *scene, instances);
}

// The economy's own paints, by the name of their material file.
struct PaintEntry {
  std::shared_ptr<engine::Material> Economy::*slot;
  const char* name;
  Color colour;
};
std::vector<PaintEntry> Paints() {
  return {{&Economy::_leaf, "Leaf", Color::FromBytes(102, 187, 72)},
          {&Economy::_darkLeaf, "DarkLeaf", Color::FromBytes(46, 139, 87)},
          {&Economy::_snow, "Snow", Color::FromBytes(236, 244, 250)},
          {&Economy::_trunk, "Trunk", Color::FromBytes(110, 72, 40)},
          {&Economy::_rock, "Rock", Color::FromBytes(128, 132, 142)},
          {&Economy::_water, "Sea", Color::FromBytes(52, 152, 219)},
          {&Economy::_meadow, "IslandGrass", Color::FromBytes(124, 190, 70)},
          {&Economy::_sand, "Sand", Color::FromBytes(236, 214, 160)},
          {&Economy::_plank, "Plank", Color::FromBytes(176, 118, 62)},
          {&Economy::_roof, "Thatch", Color::FromBytes(214, 160, 70)},
          {&Economy::_mud, "Mud", Color::FromBytes(96, 70, 48)}};
}

void Economy::WritePrefabs() {
  for (const PaintEntry& p : Paints()) this->*p.slot = Paint(p.name, p.colour);
  WriteKinds();
  WriteBreakables();
  WriteSites();
  WriteLodgeAndHouse();
  WriteUnlockOffer();
  WriteStackDatas();
}

void Economy::LoadPrefabs() {
  using engine::Resources;
  for (const PaintEntry& p : Paints()) this->*p.slot = Resources::Load<engine::Material>(std::string("Materials/Economy/") + p.name);
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const std::string name = Vantor::ItemTypeName(static_cast<ItemType>(k));
    _kindPaint[static_cast<size_t>(k)] = Resources::Load<engine::Material>("Materials/Economy/" + name);
    _icons[static_cast<size_t>(k)] = Resources::Load<engine::Sprite>("Sprites/Resources/" + name);
  }
  for (auto& loaded : Resources::LoadAll<engine::Prefab>("Prefabs/Economy/Breakables")) {
    _breakables.emplace_back(loaded.name, loaded.asset);
  }
  _sparkles = Resources::Load<engine::Prefab>("Prefabs/Economy/Sparkles");
  _house = Resources::Load<engine::Prefab>("Prefabs/Economy/House");
  _unlock = Resources::Load<engine::Prefab>("Prefabs/Economy/UnlockCanvas");
  _stackDatas = Resources::Load<engine::Prefab>("Prefabs/Economy/StackDatas");
}

}  // namespace

void WriteEconomyPrefabs(SceneOutput& output, const UiBuilder& ui) { Economy(output, ui).WritePrefabs(); }

void WriteBuildIsland(SceneOutput& output, const UiBuilder& ui) {
  Economy economy(output, ui);
  economy.LoadPrefabs();
  economy.WriteIsland();
}

std::vector<Vantor::ResourceData> BackpackTable() {
  std::vector<Vantor::ResourceData> table;
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const std::string name = Vantor::ItemTypeName(static_cast<ItemType>(k));
    table.push_back({static_cast<ItemType>(k), engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Counters/" + name),
                     engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Tokens/" + name)});
  }
  return table;
}

}  // namespace scenegen
