/*
 * Builds the templates of the game's economy out of primitive shapes: pickups, tokens and counters
 * for each kind of item, the breakables that yield them, the building sites that take them, and
 * the effects, house, offer and lookup table around these. One short-lived object holds the shared
 * paints and the templates already saved, and later steps put those into the templates they build,
 * so the steps run in a fixed order. Sites share one base of delivery zone, signs and stack, and
 * differ in what is put on the stack. A separate function loads the saved counters and tokens back
 * by path.
 */
#include "tools/scenegen/EconomyPrefabs.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Color.h"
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
#include "src/construction/ConstructionSpawner.h"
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
#include "src/ui/TemporaryInstantiate.h"
#include "src/ui/UnlockCanvas.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::ItemType;

namespace {

// How deep (u, v) lies inside a circle round the origin: r = 0.8 gives 0.8 in the middle, 0 on the
// rim and negative values beyond it.
float Disc(float u, float v, float r) { return r - std::hypot(u, v); }
// Positive inside and negative outside, like Disc. That lets the icons combine shapes: max joins
// two, min keeps their overlap, and subtracting a constant shrinks one.
float Box(float u, float v, float hx, float hy) { return std::min(hx - std::fabs(u), hy - std::fabs(v)); }

// Everything the economy's templates are made of: flat-shaded primitives in a bright palette.
class Economy {
 public:
  // Keeps only a reference, so the kit has to outlive this object.
  explicit Economy(Kit& kit) : _kit(kit) {}

  void WritePrefabs();

 private:
  std::shared_ptr<engine::Material> Paint(const std::string& name) { return _kit.paints("Economy/" + name); }
  // Callers pass lambdas that capture loop variables by reference, so build has to run before
  // Template returns and must not be kept for later.
  std::shared_ptr<engine::Prefab> Save(const std::string& path, const std::function<void(GameObject&)>& build) {
    return _kit.out.Template(path, build);
  }

  void TokenModel(GameObject& at, ItemType kind);
  void WriteKinds();
  void WriteBreakables();
  void SiteInterface(GameObject& site, Vantor::Construction& c, float radius);
  // The delivery zone, resource point and interface shared by every site; the stack comes after.
  template <class Site>
  Site* SiteBase(GameObject& root, ItemType kind, int required, Vector3 stackAt);
  // A wall across a river running along x: it spans `span` along z, its base at stackAt.
  Vantor::ConstructionDam* WallSite(GameObject& root, ItemType kind, int required, float height, float span,
                                    Vector3 stackAt);
  void Lodge(GameObject& root);
  void LivedIn(GameObject& roof, Vantor::Construction& site);
  Vantor::ConstructionDam* PileSite(GameObject& root, ItemType kind, int required);
  void WriteSites();
  void WriteLodgeAndHouse();
  void WriteUnlockOffer();
  void WriteStackDatas();

  Kit& _kit;
  // Shared paints, set at the top of WritePrefabs. The model lambdas read them through this when
  // they run, not when they are created.
  std::shared_ptr<engine::Material> _leaf, _darkLeaf, _snow, _trunk, _rock, _plank, _roof, _mud;
  // This array and those in the next two lines are indexed by the number of an ItemType and filled
  // by WriteKinds, one entry for each kind.
  std::array<std::shared_ptr<engine::Material>, Vantor::ITEM_TYPE_COUNT> _kindPaint;
  std::array<std::shared_ptr<engine::Sprite>, Vantor::ITEM_TYPE_COUNT> _icons;
  std::array<std::shared_ptr<engine::Prefab>, Vantor::ITEM_TYPE_COUNT> _pickups, _tokens, _counters;
  // Of these, the sparkles are needed again during the run: Lodge hands them to its
  // MultiConstruction as the completion effect.
  std::shared_ptr<engine::Prefab> _sparkles, _lodge, _house, _unlock, _stackDatas;
};

// Builds the small model of a kind around the origin of the given object, so the same shape serves
// as the pickup, the token and the block on a counter. It reads the kind's paint, and for the rose
// the leaf paint, so both must be set first.
void Economy::TokenModel(GameObject& at, ItemType kind) {
  const auto& paint = _kindPaint[static_cast<size_t>(kind)];
  switch (kind) {
    case ItemType::Wood: Part(&at, "Log", "Cylinder", paint, {}, {0.28f, 0.3f, 0.28f}, {0, 0, 90}); break;
    case ItemType::Stone: Part(&at, "Pebble", "Box", paint, {}, {0.42f, 0.32f, 0.36f}, {10, 35, 15}); break;
    case ItemType::Gold: Part(&at, "Nugget", "Box", paint, {}, {0.36f, 0.22f, 0.3f}, {0, 20, 0}); break;
    case ItemType::Rose:
      Part(&at, "Bloom", "Sphere", paint, {}, {0.36f, 0.3f, 0.36f});
      Part(&at, "Leaf", "Cone", _leaf, {0, -0.2f, 0}, {0.3f, 0.12f, 0.3f}, {180, 0, 0});
      break;
    default:  // the four crystals
      // Two cones set base to base, the lower one turned over by 180 degrees, make a gem pointed
      // at both ends.
      Part(&at, "Top", "Cone", paint, {0, 0.12f, 0}, {0.3f, 0.26f, 0.3f});
      Part(&at, "Bottom", "Cone", paint, {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, {180, 0, 0});
      break;
  }
}

// Makes the paint, icon, pickup, token and counter of each kind. Paints come first in a loop of
// their own, because TokenModel looks them up while the templates are built.
void Economy::WriteKinds() {
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const auto kind = static_cast<ItemType>(k);
    const std::string name = Vantor::ItemTypeName(kind);
    _kindPaint[static_cast<size_t>(k)] = Paint(name);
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
        // The rim swings between 0.3 and 0.8 five times round the circle, which draws five petals:
        // at angle 0 the radius is 0.55 + 0.25 = 0.8, and 36 degrees on it is 0.55 - 0.25 = 0.3.
        const float petals = 0.55f + 0.25f * std::cos(std::atan2(v, u) * 5.0f);
        return petals - std::hypot(u, v);
      }};
  // Entry k of the shapes becomes the icon of kind k, so the list above has to keep the order of
  // ItemType, and a new kind needs its shape at the matching place.
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const auto kind = static_cast<ItemType>(k);
    const std::string name = Vantor::ItemTypeName(kind);
    _icons[static_cast<size_t>(k)] = _kit.out.Sprite("Sprites/Resources/" + name, 96, shapes[static_cast<size_t>(k)]);
    _pickups[static_cast<size_t>(k)] = Save("Prefabs/Economy/Pickups/" + name, [&](GameObject& root) {
      root.SetTag("Pickup");
      // The same ball for each kind, whatever its model looks like, so pickups of all kinds
      // collide alike.
      root.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
      auto* body = root.AddComponent<engine::Rigidbody>();
      // The hop is an impulse: at mass 1 pieces land a few units away, inside the beaver's reach.
      body->SetMass(1.0f);
      // A sphere that may turn rolls on for metres; this one slides and stops where it lands.
      body->SetConstraints(engine::FREEZE_ROTATION);
      root.AddComponent<Vantor::Pickup>()->_prefab_inventory = kind;
      TokenModel(root, kind);
    });
    _tokens[static_cast<size_t>(k)] =
        Save("Prefabs/Economy/Tokens/" + name, [&](GameObject& root) { TokenModel(root, kind); });
    // The counter on the back: a block of the kind and its number beside it, facing the camera.
    _counters[static_cast<size_t>(k)] = Save("Prefabs/Economy/Counters/" + name, [&](GameObject& root) {
      // The model goes on a child so that it can be enlarged 1.6 times without scaling the number
      // beside it.
      GameObject* block = GameObject::CreateIn(*root.scene(), "Block", root.transform());
      block->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
      TokenModel(*block, kind);
      GameObject* label = GameObject::CreateIn(*root.scene(), "Number", root.transform());
      label->transform()->SetLocalPosition({0.75f, 0, 0});
      // Brings interface units down to world units: the 160 by 90 rectangle becomes 1.6 by 0.9,
      // and the font size of 80 about 0.8.
      label->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
      auto* canvas = label->AddComponent<engine::Canvas>();
      canvas->SetRenderMode(engine::RenderMode::WorldSpace);
      canvas->SetFaceCamera(true);
      label->AddComponent<engine::RectTransform>()->SetSizeDelta({160, 90});
      _kit.ui.Label("Count", label->transform(), "0", 80, Color::White())
          ->SetOutline(Color::FromBytes(40, 28, 20), 6.0f);
    });
  }
}

// Each row of data/breakables.json with the model of its name.
void Economy::WriteBreakables() {
  using Model = std::function<void(GameObject&)>;
  // Returns a model builder for one crown paint, so the green and the snowy pine share their
  // shape. The crown is captured by value, since the builder is called after this lambda has
  // returned.
  auto pine = [this](const std::shared_ptr<engine::Material>& crown) {
    return [this, crown](GameObject& m) {
      Part(&m, "Trunk", "Cylinder", _trunk, {0, 0.6f, 0}, {0.35f, 0.6f, 0.35f});
      Part(&m, "Low", "Cone", crown, {0, 1.6f, 0}, {1.8f, 1.4f, 1.8f});
      Part(&m, "High", "Cone", crown, {0, 2.6f, 0}, {1.3f, 1.2f, 1.3f});
    };
  };
  // Captures the kind rather than its paint; the paint is looked up when the model is built, which
  // is why WriteKinds has to come before.
  auto crystal = [this](ItemType kind) {
    return [this, kind](GameObject& m) {
      const auto& paint = _kindPaint[static_cast<size_t>(kind)];
      Part(&m, "Base", "Box", _rock, {0, 0.15f, 0}, {1.2f, 0.3f, 1.1f}, {0, 15, 0});
      Part(&m, "Spike", "Cone", paint, {0, 0.9f, 0}, {0.55f, 1.5f, 0.55f});
      Part(&m, "Left", "Cone", paint, {-0.35f, 0.6f, 0.1f}, {0.35f, 0.9f, 0.35f}, {0, 0, 22});
      Part(&m, "Right", "Cone", paint, {0.3f, 0.55f, -0.15f}, {0.3f, 0.8f, 0.3f}, {-15, 0, -25});
    };
  };
  const std::map<std::string, Model> models = {
      {"Pine", pine(_darkLeaf)},
      {"SnowyPine", pine(_snow)},
      {"Oak",
       [this](GameObject& m) {
         // Centre and scale are both 0.8, so the trunk stands on the ground and is 1.6 tall,
         // ending inside the crown, which starts lower at about 1.4.
         Part(&m, "Trunk", "Cylinder", _trunk, {0, 0.8f, 0}, {0.4f, 0.8f, 0.4f});
         Part(&m, "Crown", "Sphere", _leaf, {0, 2.3f, 0}, {2.2f, 1.8f, 2.2f});
         Part(&m, "Tuft", "Sphere", _leaf, {0.6f, 2.9f, 0.3f}, {1.2f, 1.0f, 1.2f});
       }},
      {"Palm",
       [this](GameObject& m) {
         Part(&m, "Trunk", "Cylinder", _trunk, {0, 1.3f, 0}, {0.25f, 1.3f, 0.25f}, {0, 0, 6});
         for (int i = 0; i < 5; ++i) {
           // Five fronds at steps of 72 degrees close the full circle. Each is centred on the top
           // of the trunk, so it sticks out by one unit on either side of it.
           Part(&m, "Frond", "Box", _leaf, {0, 2.7f, 0}, {0.35f, 0.08f, 2.0f}, {15, 72.0f * static_cast<float>(i), 0});
         }
       }},
      {"Rock",
       [this](GameObject& m) {
         Part(&m, "Big", "Box", _rock, {0, 0.5f, 0}, {1.4f, 1.0f, 1.2f}, {8, 25, 6});
         Part(&m, "Small", "Box", _rock, {0.6f, 0.3f, 0.4f}, {0.7f, 0.6f, 0.6f}, {-10, 50, 12});
       }},
      {"GoldOre",
       [this](GameObject& m) {
         Part(&m, "Rock", "Box", _rock, {0, 0.5f, 0}, {1.3f, 1.0f, 1.1f}, {5, 30, 5});
         for (int i = 0; i < 4; ++i) {
           // Steps of 1.6 radians, about 92 degrees, put one vein near each side of the rock.
           // Their heights alternate between 0.6 and 0.85, and the radii of 0.62 and 0.55 follow
           // the rock's half width and half depth.
           const float a = 1.6f * static_cast<float>(i);
           Part(&m, "Vein", "Box", _kindPaint[static_cast<size_t>(ItemType::Gold)],
                {0.62f * std::cos(a), 0.6f + 0.25f * static_cast<float>(i % 2), 0.55f * std::sin(a)},
                {0.45f, 0.35f, 0.45f}, {0, 40.0f * static_cast<float>(i), 20});
         }
       }},
      {"RoseBush",
       [this](GameObject& m) {
         Part(&m, "Bush", "Sphere", _leaf, {0, 0.55f, 0}, {1.3f, 1.0f, 1.3f});
         for (int i = 0; i < 5; ++i) {
           // Five steps of 1.25 radians, about 72 degrees each, go once round the bush, with the
           // blooms alternating between heights 0.75 and 0.9.
           const float a = 1.25f * static_cast<float>(i);
           Part(&m, "Bloom", "Sphere", _kindPaint[static_cast<size_t>(ItemType::Rose)],
                {0.5f * std::cos(a), 0.75f + 0.15f * static_cast<float>(i % 2), 0.5f * std::sin(a)},
                {0.32f, 0.32f, 0.32f});
         }
       }},
      {"RubyCrystal", crystal(ItemType::Ruby)},
      {"SaphirCrystal", crystal(ItemType::Saphir)},
      {"EmeraldCrystal", crystal(ItemType::Emerald)},
      {"DiamondCrystal", crystal(ItemType::Diamond)}};
  // The data decides which breakables exist and the map above only how they look, so a model
  // without a row writes nothing.
  for (const BreakableKind& row : _kit.content.breakables) {
    const auto model = models.find(row.name);
    if (model == models.end()) {
      // Reported under the row's name and skipped, so the remaining rows are still built.
      _kit.out.Fail("data/breakables.json: no model is built for \"" + row.name + "\"");
      continue;
    }
    Save("Prefabs/Economy/Breakables/" + row.name, [&](GameObject& root) {
      root.SetTag("Breakable");
      auto* box = root.AddComponent<engine::BoxCollider>();
      box->SetSize(row.collider);
      // Raised by half its height so that the box starts at the ground: a collider 3 units high is
      // centred at 1.5.
      box->SetCenter({0, row.collider.y * 0.5f, 0});
      auto* b = root.AddComponent<Vantor::Breakable>();
      b->_health = row.health;
      b->_pickupCount = row.pickups;
      b->_restoreDuration = row.regrow;
      // The pickup template of the row's kind was saved by WriteKinds, so breakables cannot be
      // written before the kinds.
      b->_pickup = _pickups[static_cast<size_t>(row.kind)];
      b->_collapse = row.collapse;
      // Everything visible that falls goes under this child, while the collider and the Breakable
      // stay on the root.
      model->second(*GameObject::CreateIn(*root.scene(), "Model", root.transform()));
      // A felled tree leaves its stump until it grows back: the stump is not part of the model.
      if (row.kind == ItemType::Wood) Part(&root, "Stump", "Cylinder", _trunk, {0, 0.15f, 0}, {0.46f, 0.15f, 0.46f});
    });
  }
}

// The count text and the resource icon on a tilted sign, and the zone's circle flat on the ground.
// Both canvases are as large as what they show, in world units: canvases out of view are culled
// by their rectangle.
void Economy::SiteInterface(GameObject& site, Vantor::Construction& c, float radius) {
  engine::Scene& scene = *site.scene();
  GameObject* ground = GameObject::CreateIn(scene, "Ground", site.transform());
  // Lifted slightly, as a circle in the same plane as the ground would flicker against it.
  ground->transform()->SetLocalPosition({0, 0.06f, 0});
  // A canvas lies in its own xy plane; a quarter turn about x lays it flat.
  ground->transform()->SetLocalEulerAngles({90, 0, 0});
  ground->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  ground->AddComponent<engine::RectTransform>()->SetSizeDelta({2 * radius, 2 * radius});
  engine::Image* circle = _kit.ui.Panel("Circle", ground->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100},
                                        Color(0.16f, 0.12f, 0.1f, 0.38f), false);
  circle->SetSprite(_kit.ui.circle);
  // The panel is 100 units wide, so radius / 50 makes it as wide as the zone's diameter: a radius
  // of 1.8 gives a scale of 0.036 and a width of 3.6.
  circle->transform()->SetLocalScale(Vector3::One() * (radius / 50.0f));
  c._circleZone = circle;
  // The progress ring round the zone, filling clockwise from the top.
  engine::Image* ring = _kit.ui.Panel("Progress", ground->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100},
                                      Color::FromBytes(255, 202, 40), false);
  ring->SetSprite(_kit.ui.ring);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  ring->SetFillOrigin(2);  // radial origins: bottom, right, top, left
  // Starts empty, as nothing has been delivered to a new site.
  ring->SetFillAmount(0.0f);
  ring->SetRaycastTarget(false);
  // The same scale as the circle, so the ring runs along its edge.
  ring->transform()->SetLocalScale(Vector3::One() * (radius / 50.0f));
  c._progressRing = ring;

  GameObject* sign = GameObject::CreateIn(scene, "Sign", site.transform());
  sign->transform()->SetLocalPosition({0, 0.8f, 0});
  sign->transform()->SetLocalEulerAngles({55, 0, 0});
  sign->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  sign->AddComponent<engine::RectTransform>()->SetSizeDelta({6.4f, 2});  // the count and the icon to its left
  engine::RectTransform* count = _kit.ui.Element("Count", sign->transform(), {0.5f, 0.5f}, {0, 0}, {320, 110});
  // Turns the 320 by 110 box into about 3.8 by 1.3 world units. The font can then be set at a
  // large size and shrunk, which keeps the digits sharp.
  count->transform()->SetLocalScale(Vector3::One() * 0.012f);
  engine::Text* text = count->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(96);
  text->SetBold(true);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetOutline(Color::FromBytes(40, 28, 20), 7.0f);
  text->SetRaycastTarget(false);
  c._resourcesText = text;
  // The kind's icon on a dark disc, so a pale icon shows on snow and sand.
  engine::Image* disc = _kit.ui.Panel("IconDisc", sign->transform(), {0.5f, 0.5f}, {-2.6f, 0}, {100, 100},
                                      Color::FromBytes(40, 28, 20, 190), false);
  disc->SetSprite(_kit.ui.circle);
  disc->transform()->SetLocalScale(Vector3::One() * 0.015f);
  disc->SetRaycastTarget(false);
  c._resourceBadge = disc;
  engine::Image* icon =
      _kit.ui.Panel("Icon", sign->transform(), {0.5f, 0.5f}, {-2.6f, 0}, {100, 100}, Color::White(), false);
  // The icon comes out 1.1 units wide on a disc of 1.5, which leaves a dark rim of 0.2 all round.
  icon->transform()->SetLocalScale(Vector3::One() * 0.011f);
  icon->SetRaycastTarget(false);
  c._resourceImage = icon;
}

// Puts the Site component on the root and wires up the parts it refers to. Site has to derive from
// Construction, since SiteInterface takes it as one. The zone stays at the root's origin while the
// stack stands at stackAt, so what is built does not cover the place of delivery. The stack is
// left empty for the caller to fill.
template <class Site>
Site* Economy::SiteBase(GameObject& root, ItemType kind, int required, Vector3 stackAt) {
  engine::Scene& scene = *root.scene();
  auto* site = root.AddComponent<Site>();
  // Taken from the object's name, so the name given to a template or to a part of the lodge is
  // also the name of the construction.
  site->constructionName = root.name();
  site->_itemType = kind;
  site->_requiredResources = required;
  GameObject* zone = GameObject::CreateIn(scene, "Zone", root.transform());
  zone->SetTag("Construction");
  auto* volume = zone->AddComponent<engine::BoxCollider>();
  // A trigger reports who enters without blocking them, so the zone can be walked into.
  volume->SetTrigger(true);
  volume->SetSize({3.5f, 2.0f, 3.5f});
  // Half the height of 2, so the volume reaches from the ground up to 2.
  volume->SetCenter({0, 1.0f, 0});
  GameObject* point = GameObject::CreateIn(scene, "ResourcePoint", root.transform());
  point->transform()->SetLocalPosition(stackAt + Vector3{0, 1.0f, 0});
  site->_resourcePoint = point->transform();
  SiteInterface(root, *site, 1.8f);
  GameObject* parentStack = GameObject::CreateIn(scene, "ParentStack", root.transform());
  parentStack->transform()->SetLocalPosition(stackAt);
  site->_parentStack = parentStack->transform();
  // Must stay the first child of ParentStack: WallSite, PileSite and Lodge fetch it with
  // GetChild(0).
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
  // Five rows of 0.2 fill the unit height exactly, with their centres at 0.1, 0.3, 0.5, 0.7 and
  // 0.9.
  constexpr int ROWS = 5;
  const float row = 1.0f / static_cast<float>(ROWS);
  for (int i = 0; i < ROWS; ++i) {
    const float y = row * (0.5f + static_cast<float>(i));
    for (float side : {-1.0f, 1.0f}) {
      // Counting row and side together alternates the woods going up and also makes the two faces
      // of one row differ.
      const bool light = (i + (side > 0 ? 1 : 0)) % 2 == 0;
      // Rows stagger a little in length and place, as logs laid by hand do.
      const float length = span * (0.94f + 0.05f * static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 3) * 0.5f);
      // The remainder less one is -1, 0 or 1, so a row moves by 0.12 either way or not at all. The
      // length above varies likewise between 0.94, 0.965 and 0.99 of the span. Both come from the
      // row's number and not from dice, so each run gives the same wall.
      const float shift = 0.12f * static_cast<float>((i * 5 + (side > 0 ? 1 : 0)) % 3 - 1);
      // Turned a quarter about x, the cylinder lies along z. Its y scale is then half the length
      // of the log, and its z scale, one row, is the height.
      Part(wall, "Log", "Cylinder", light ? _plank : _trunk, {side * 0.55f, y, shift}, {0.75f, length * 0.5f, row},
           {90, 0, 0});
    }
  }
  // Sticks stand at -0.36, -0.12, 0.12 and 0.36 of the span. The term i % 2 * 2 - 1 is -1 for even
  // and 1 for odd numbers, so they shift and lean to alternate sides.
  for (int i = 0; i < 4; ++i) {
    const float z = span * (-0.36f + 0.24f * static_cast<float>(i));
    Part(wall, "Stick", "Cylinder", _trunk, {0.1f * static_cast<float>(i % 2 * 2 - 1), 1.0f, z}, {0.12f, 0.12f, 0.12f},
         {0, 0, 20.0f * static_cast<float>(i % 2 * 2 - 1)});
  }
  // About one stone for each 1.6 units, rounded down: a span of 11 gives 6. Below 1.6 the count is
  // 0 and the loop, with its division by the count, does not run.
  const int stones = static_cast<int>(span / 1.6f);
  for (int i = 0; i < stones; ++i) {
    // Centres the stones in equal shares of the middle nine tenths of the span; with 6 stones over
    // 11 units they run from -4.125 to 4.125.
    const float z = span * (-0.45f + 0.9f * (static_cast<float>(i) + 0.5f) / static_cast<float>(stones));
    for (float side : {-1.0f, 1.0f}) {
      Part(wall, "Stone", "Box", _rock, {side * 1.0f, 0.05f, z + side * 0.3f}, {0.5f, 0.12f, 0.6f},
           {0, 25.0f * static_cast<float>(i % 3) + side * 10.0f, 0});
    }
  }
  // Only y is stretched. Span and thickness were already given in world units, while heights were
  // given as fractions of the wall.
  wall->transform()->SetLocalScale({1, height, 1});
  return site;
}

// A pile whose pieces pop in one by one: five layers of the kind.
Vantor::ConstructionDam* Economy::PileSite(GameObject& root, ItemType kind, int required) {
  // The pile stands 2.8 units along z from the middle of the zone, whose half depth is 1.75, so
  // the two do not overlap.
  auto* site = SiteBase<Vantor::ConstructionDam>(root, kind, required, {0, 0, 2.8f});
  engine::Transform* stack = site->_parentStack->GetChild(0);
  GameObject* stackObject = stack->gameObject();
  const auto& paint = _kindPaint[static_cast<size_t>(kind)];
  for (int i = 0; i < 5; ++i) {
    // Layers are 0.6 apart, the height of one box, so each rests on the one below: the first
    // reaches from 0.05 to 0.65 and the next starts there.
    const float y = 0.35f + 0.6f * static_cast<float>(i);
    const float turn = 30.0f * static_cast<float>(i);
    if (kind == ItemType::Wood) {
      Part(stackObject, "Layer" + std::to_string(i), "Cylinder", paint, {0, y, 0}, {0.6f, 1.1f, 0.6f}, {0, turn, 90});
    } else {
      // Each box is smaller than the one under it, from 1.6 by 1.4 at the bottom to 1 by 1 at the
      // top, and turned 30 degrees further.
      Part(stackObject, "Layer" + std::to_string(i), "Box", paint, {0, y, 0},
           {1.6f - 0.15f * static_cast<float>(i), 0.6f, 1.4f - 0.1f * static_cast<float>(i)}, {0, turn, 0});
    }
  }
  return site;
}

void Economy::WriteSites() {
  Save("Prefabs/Economy/Sites/DamWall", [this](GameObject& root) {
    // One wall is a single step of the dam, so its height comes from DamController and follows any
    // change made there.
    WallSite(root, ItemType::Wood, 10, Vantor::DamController::STEP_HEIGHT, 11.0f, {0, 0, 6});
  });
  Save("Prefabs/Economy/Sites/LogPile", [this](GameObject& root) { PileSite(root, ItemType::Wood, 10); });
  Save("Prefabs/Economy/Sites/StonePile", [this](GameObject& root) { PileSite(root, ItemType::Stone, 10); });
  _sparkles = Save("Prefabs/Economy/Sparkles", [](GameObject& root) {
    auto* p = root.AddComponent<engine::ParticleSystem>();
    p->loop = false;
    p->duration = 1.0f;
    p->rateOverTime = 0.0f;
    // With no steady rate, all 40 sparkles come from this burst at the start, and the effect does
    // not repeat.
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
  // A finished piece of the dam: confetti in five colours thrown up high, drifting down.
  Save("Prefabs/Economy/Confetti", [](GameObject& root) {
    const Color colours[] = {Color::FromBytes(244, 67, 54), Color::FromBytes(33, 150, 243),
                             Color::FromBytes(76, 175, 80), Color::FromBytes(255, 235, 59),
                             Color::FromBytes(236, 64, 122)};
    // Each system has one start colour, so there is one for each of the five; together they throw
    // 5 * 18 = 90 pieces.
    for (const Color& colour : colours) {
      auto* p =
          GameObject::CreateIn(*root.scene(), "Confetti", root.transform())->AddComponent<engine::ParticleSystem>();
      p->loop = false;
      p->duration = 1.0f;
      p->rateOverTime = 0.0f;
      p->bursts = {{0.0f, 18}};
      p->startLifetime = {1.2f, 1.9f};
      p->startSpeed = {7.0f, 12.0f};
      p->startSize = {0.22f, 0.36f};
      p->startColor = colour;
      p->gravityModifier = 0.45f;
      p->shape = engine::ParticleShape::Cone;
      p->angle = 35.0f;
      p->radius = 1.0f;
      // Pieces stay opaque for the first four fifths of their life and then fade out, so they do
      // not vanish all at once.
      p->colorOverLifetime = {{0.0f, Color::White()}, {0.8f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}};
    }
  });
}

// The lodge of data/economy.json: its sites side by side, built one after the other; the last is
// the roof.
// Once the roof is on, the lodge is lived in: smoke rises from the dome. The companion that steps
// out of the door is the spawner's template, set where a map has one.
void Economy::LivedIn(GameObject& roof, Vantor::Construction& site) {
  auto* spawner = roof.AddComponent<Vantor::ConstructionSpawner>();
  // Ties the spawner to the roof's own site, so it follows that part and not the piles beside it.
  spawner->_construction = &site;
  GameObject* doorstep = Node(&roof, "Doorstep", {0, 0.1f, -2.0f});
  doorstep->transform()->SetLocalEulerAngles({0, 180.0f, 0});
  spawner->_spawnPoint = doorstep->transform();
  GameObject* smoke = Node(&roof, "Smoke", {0, 3.4f, 0});
  auto* puffs = smoke->AddComponent<engine::ParticleSystem>();
  // At 4 puffs a second, each lasting 2 to 3 seconds, some 8 to 12 hang in the air at a time,
  // growing to 2.5 times their size.
  puffs->rateOverTime = 4.0f;
  puffs->startLifetime = {2.0f, 3.0f};
  puffs->startSpeed = {0.8f, 1.2f};
  puffs->startSize = 0.5f;
  puffs->startColor = Color::FromBytes(236, 239, 241, 200);
  puffs->shape = engine::ParticleShape::Cone;
  puffs->angle = 10.0f;
  puffs->radius = 0.2f;
  puffs->sizeOverLifetimeEnd = 2.5f;
  spawner->_objectsToActivate.push_back(smoke);
}

// Puts one site under the root for each entry of the lodge's list, in the order of the list. Uses
// the sparkles, so WriteSites has to run first.
void Economy::Lodge(GameObject& root) {
  auto* lodge = root.AddComponent<Vantor::MultiConstruction>();
  lodge->_fxComplete = _sparkles;
  const auto& sites = _kit.content.lodge;
  for (size_t i = 0; i < sites.size(); ++i) {
    // Centres the row on the root: three sites stand at -4.5, 0 and 4.5. The spacing leaves one
    // unit between neighbouring zones, which are 3.5 wide.
    const float x = 4.5f * (static_cast<float>(i) - 0.5f * static_cast<float>(sites.size() - 1));
    GameObject* part = Node(&root, sites[i].name, {x, 0, 0});
    // All but the last entry become plain piles. With a single entry there is no pile, only the
    // roof.
    if (i + 1 < sites.size()) {
      PileSite(*part, sites[i].need.kind, sites[i].need.amount);
      continue;
    }
    // Built on the bare base because its stack holds a hut in three pieces, base, dome and door,
    // in place of five layers of one kind.
    auto* site = SiteBase<Vantor::ConstructionDam>(*part, sites[i].need.kind, sites[i].need.amount, {0, 0, 2.8f});
    GameObject* stack = site->_parentStack->GetChild(0)->gameObject();
    Part(stack, "Base", "Cylinder", _plank, {0, 0.5f, 0}, {2.4f, 0.5f, 2.4f});
    Part(stack, "Dome", "Cone", _roof, {0, 1.8f, 0}, {3.0f, 1.6f, 3.0f});
    Part(stack, "Door", "Box", _trunk, {0, 0.6f, -1.15f}, {0.7f, 1.0f, 0.2f});
    LivedIn(*part, *site);
  }
}

void Economy::WriteLodgeAndHouse() {
  _lodge = Save("Prefabs/Economy/Lodge", [this](GameObject& root) { Lodge(root); });
  _house = Save("Prefabs/Economy/House", [this](GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(20.0f);
    // Without rotation the house can be pushed or dropped but does not tip over.
    body->SetConstraints(engine::FREEZE_ROTATION);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({2.4f, 2.2f, 2.4f});
    // Half the height of 2.2, so the box starts at the root's origin. The roof is 2.8 wide and
    // overhangs the box by 0.2 on each side.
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
    engine::Image* panel = _kit.ui.Panel("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {360, 260},
                                         Color::FromBytes(38, 50, 56, 230), true);
    // The title hangs from the panel's top edge and the button is placed from its bottom edge, so
    // a change to the panel's height moves them apart or together.
    _kit.ui.Label("Title",
                  _kit.ui.Element("TitleBox", panel->transform(), {0.5f, 1.0f}, {0, -60}, {340, 90})->transform(),
                  "FINISH NOW", 52, Color::White());
    _kit.ui.Button("Unlock", panel->transform(), {0.5f, 0.0f}, {0, 80}, {280, 110}, Color::FromBytes(76, 175, 80),
                   "WATCH AD");
  });
}

// One row for each kind, in the order of ItemType, pairing its token with its icon. Both have to
// be in place by now, which WriteKinds sees to.
void Economy::WriteStackDatas() {
  _stackDatas = Save("Prefabs/Economy/StackDatas", [this](GameObject& root) {
    auto* table = root.AddComponent<Vantor::StackDatas>();
    for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
      table->_datas.push_back(
          {static_cast<ItemType>(k), _tokens[static_cast<size_t>(k)], _icons[static_cast<size_t>(k)]});
    }
  });
}

// The order matters: paints before all models, kinds before the breakables and the table that
// refer to their templates, and sites before the lodge, which takes the sparkles saved there.
void Economy::WritePrefabs() {
  _leaf = Paint("Leaf");
  _darkLeaf = Paint("DarkLeaf");
  _snow = Paint("Snow");
  _trunk = Paint("Trunk");
  _rock = Paint("Rock");
  _plank = Paint("Plank");
  _roof = Paint("Thatch");
  _mud = Paint("Mud");
  WriteKinds();
  WriteBreakables();
  WriteSites();
  WriteLodgeAndHouse();
  WriteUnlockOffer();
  WriteStackDatas();
}

}  // namespace

// The object lives for this one call; what lasts is what it saved through the kit's output.
void WriteEconomyPrefabs(Kit& kit) { Economy(kit).WritePrefabs(); }

// Lists each kind with its counter and token, in the order of ItemType. The paths repeat those
// WriteKinds saves under, so a folder renamed there has to be renamed here too.
std::vector<Vantor::ResourceData> BackpackTable() {
  std::vector<Vantor::ResourceData> table;
  for (int k = 0; k < Vantor::ITEM_TYPE_COUNT; ++k) {
    const std::string name = Vantor::ItemTypeName(static_cast<ItemType>(k));
    table.push_back({static_cast<ItemType>(k),
                     engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Counters/" + name),
                     engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Tokens/" + name)});
  }
  return table;
}

}  // namespace scenegen
