#include "tools/scenegen/PlayerPrefabs.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/creatures/CustomGravity.h"
#include "src/creatures/FloatBehaviour.h"
#include "src/creatures/Health.h"
#include "src/creatures/PlayerAnimal.h"
#include "src/creatures/River.h"
#include "src/creatures/RiverFlow.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/game/MenuGame.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/CharacterAnimationSound.h"
#include "src/player/GrottoView.h"
#include "src/player/IdleController.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/player/PowerHeld.h"
#include "src/player/SkinController.h"
#include "src/player/UiJoystick.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Inventory.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/SurfaceLook.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::PowerType;

namespace {

constexpr int GROUND_LAYER = 14;  // footsteps look for the ground here

// Materials by name, written once.
class Palette {
 public:
  explicit Palette(SceneOutput& output) : _output(output) {}
  std::shared_ptr<engine::Material> operator()(const std::string& name, Color color) {
    return (*this)(name, engine::Material(color));
  }
  std::shared_ptr<engine::Material> operator()(const std::string& name, const engine::Material& look) {
    auto& m = _materials[name];
    if (!m) m = _output.Material(name, look);
    return m;
  }

 private:
  SceneOutput& _output;
  std::map<std::string, std::shared_ptr<engine::Material>> _materials;
};

GameObject* Node(const char* name, GameObject* parent, Vector3 at) {
  GameObject* go = GameObject::CreateIn(*parent->scene(), name, parent->transform());
  go->transform()->SetLocalPosition(at);
  return go;
}

GameObject* Shape(const char* name, const char* mesh, const std::shared_ptr<engine::Material>& material,
                  GameObject* parent, Vector3 at, Vector3 scale, Vector3 euler = {}) {
  GameObject* go = Node(name, parent, at);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(SceneOutput::Mesh(mesh));
  renderer->SetSharedMaterial(material);
  return go;
}

GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

engine::ParticleSystem* Particles(GameObject* go, Color color, float size, float speed, float lifetime) {
  auto* p = go->AddComponent<engine::ParticleSystem>();
  p->startColor = color;
  p->startSize = engine::MinMax(size * 0.7f, size);
  p->startSpeed = engine::MinMax(speed * 0.6f, speed);
  p->startLifetime = engine::MinMax(lifetime * 0.7f, lifetime);
  p->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}};
  p->sizeOverLifetimeEnd = 0.4f;
  return p;
}

// A looping effect of the beaver, started and stopped by the character.
engine::ParticleSystem* Loop(const char* name, GameObject* parent, Vector3 at, Color color, float size,
                             float speed, float rate, bool world) {
  engine::ParticleSystem* p = Particles(Node(name, parent, at), color, size, speed, 0.6f);
  p->playOnAwake = false;
  p->rateOverTime = rate;
  p->simulationSpace = world ? engine::ParticleSpace::World : engine::ParticleSpace::Local;
  return p;
}

// A one-shot burst, spawned for a few seconds.
std::shared_ptr<engine::Prefab> Burst(SceneOutput& output, const char* name, Color color, int count, float size,
                                      float speed, engine::ParticleShape shape, float gravity) {
  auto scene = output.NewScene(name);
  GameObject* root = GameObject::CreateIn(*scene, name);
  engine::ParticleSystem* p = Particles(root, color, size, speed, 0.8f);
  p->loop = false;
  p->duration = 1.0f;
  p->rateOverTime = 0.0f;
  p->bursts = {{0.0f, count}};
  p->shape = shape;
  p->angle = 35.0f;
  p->radius = 0.5f;
  p->gravityModifier = gravity;
  p->simulationSpace = engine::ParticleSpace::World;
  const std::string path = std::string("Prefabs/Effects/") + name;
  output.Write(path, {root});
  return engine::Resources::Load<engine::Prefab>(path);
}

struct Effects {
  std::shared_ptr<engine::Prefab> flyJump, quakeJump, shockWave, upgrade, splash, chips, breakBurst;
};

Effects WriteEffects(SceneOutput& output) {
  using Shape = engine::ParticleShape;
  Effects fx;
  fx.flyJump = Burst(output, "FlyJump", Color::FromBytes(225, 245, 254), 36, 0.45f, 6.0f, Shape::Cone, 0.3f);
  fx.quakeJump = Burst(output, "QuakeJump", Color::FromBytes(161, 136, 127), 30, 0.5f, 5.0f, Shape::Cone, 0.8f);
  fx.shockWave = Burst(output, "ShockWave", Color::FromBytes(141, 110, 99), 90, 0.8f, 14.0f, Shape::Sphere, 0.0f);
  fx.upgrade = Burst(output, "UpgradeGlow", Color::FromBytes(255, 214, 0), 48, 0.35f, 4.0f, Shape::Sphere, -0.2f);
  fx.splash = Burst(output, "Splash", Color::FromBytes(129, 212, 250), 28, 0.35f, 5.0f, Shape::Cone, 1.0f);
  // A hit throws a few chips that fall back; a break throws many more with a puff of dust.
  fx.chips = Burst(output, "Chips", Color::FromBytes(176, 124, 74), 10, 0.22f, 4.5f, Shape::Cone, 1.6f);
  fx.breakBurst = Burst(output, "BreakBurst", Color::FromBytes(222, 205, 170), 30, 0.4f, 6.0f, Shape::Sphere, 1.0f);
  return fx;
}

// One entry per level from 2: each upgrade is something the player sees.
void LevelSkins(Palette& mat, GameObject* head, GameObject* body, Vantor::SkinController& skins) {
  const auto red = mat("SkinRed", Color::FromBytes(229, 57, 53));
  const auto blue = mat("SkinBlue", Color::FromBytes(30, 136, 229));
  const auto gold = mat("SkinGold", Color::FromBytes(255, 193, 7));
  const auto green = mat("SkinGreen", Color::FromBytes(67, 160, 71));
  const auto black = mat("SkinBlack", Color::FromBytes(38, 50, 56));
  const auto purple = mat("SkinPurple", Color::FromBytes(142, 36, 170));
  GameObject* hat = Hidden(Node("Hat", head, {0.0f, 0.38f, 0.0f}));
  Shape("Brim", "Cylinder", black, hat, {}, {0.7f, 0.04f, 0.7f});
  Shape("Crown", "Cylinder", black, hat, {0.0f, 0.2f, 0.0f}, {0.42f, 0.4f, 0.42f});
  GameObject* scarf = Hidden(Shape("Scarf", "Cylinder", red, body, {0.0f, 0.95f, 0.45f}, {0.8f, 0.12f, 0.6f}));
  GameObject* goggles = Hidden(Node("Goggles", head, {0.0f, 0.12f, 0.33f}));
  Shape("LensL", "Cylinder", blue, goggles, {-0.17f, 0.0f, 0.0f}, {0.2f, 0.06f, 0.2f}, {90, 0, 0});
  Shape("LensR", "Cylinder", blue, goggles, {0.17f, 0.0f, 0.0f}, {0.2f, 0.06f, 0.2f}, {90, 0, 0});
  GameObject* cap = Hidden(Shape("Cap", "Sphere", green, head, {0.0f, 0.28f, 0.0f}, {0.62f, 0.3f, 0.62f}));
  GameObject* cape = Hidden(Shape("Cape", "Box", purple, body, {0.0f, 0.85f, -0.35f}, {0.9f, 0.7f, 0.06f}, {20, 0, 0}));
  GameObject* bowtie = Hidden(Node("Bowtie", body, {0.0f, 0.9f, 0.62f}));
  Shape("BowL", "Cone", red, bowtie, {-0.1f, 0.0f, 0.0f}, {0.16f, 0.14f, 0.1f}, {0, 0, 90});
  Shape("BowR", "Cone", red, bowtie, {0.1f, 0.0f, 0.0f}, {0.16f, 0.14f, 0.1f}, {0, 0, -90});
  GameObject* band = Hidden(Shape("Headband", "Cylinder", blue, head, {0.0f, 0.18f, 0.0f}, {0.78f, 0.08f, 0.78f}));
  GameObject* helmet = Hidden(Shape("Helmet", "Sphere", gold, head, {0.0f, 0.2f, -0.02f}, {0.8f, 0.55f, 0.8f}));
  GameObject* crown = Hidden(Node("GoldCrown", head, {0.0f, 0.4f, 0.0f}));
  Shape("Ring", "Cylinder", gold, crown, {}, {0.5f, 0.12f, 0.5f});
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f;
    GameObject* spike = Shape("Spike", "Cone", gold, crown, {}, {0.1f, 0.25f, 0.1f});
    spike->transform()->SetLocalEulerAngles({0.0f, a, 0.0f});
    spike->transform()->SetLocalPosition(spike->transform()->localRotation() * Vector3{0.0f, 0.15f, 0.22f});
  }
  skins._upgradeSkins = {hat, scarf, goggles, cap, cape, bowtie, band, helmet, crown};
}

Vantor::PowerHeld* Held(GameObject* go, PowerType power, bool extra) {
  Hidden(go);
  auto* held = go->AddComponent<Vantor::PowerHeld>();
  held->Set(power, extra);
  return held;
}

void PowerSkins(Palette& mat, GameObject* model, GameObject* head, GameObject* body,
                Vantor::SkinController& skins) {
  const auto feather = mat("PowerFeather", Color::FromBytes(250, 250, 250));
  const auto flame = mat("PowerFlame", Color::FromBytes(255, 87, 34));
  const auto stone = mat("PowerGauntlet", Color::FromBytes(120, 144, 156));
  const auto ribbon = mat("PowerRibbon", Color::FromBytes(216, 27, 96));
  const auto ice = mat("PowerIce", Color::FromBytes(178, 235, 242));
  const auto heart = mat("PowerHeart", Color::FromBytes(240, 98, 146));
  // The wings are the animated parts the fly clip flaps.
  GameObject* wings = Node("Wings", model, {});
  Shape("Feathers", "Sphere", feather, Node("WingL", wings, {-0.55f, 1.05f, -0.1f}), {-0.35f, 0.0f, 0.0f},
        {0.8f, 0.08f, 0.45f}, {0, 0, 15});
  Shape("Feathers", "Sphere", feather, Node("WingR", wings, {0.55f, 1.05f, -0.1f}), {0.35f, 0.0f, 0.0f},
        {0.8f, 0.08f, 0.45f}, {0, 0, -15});
  GameObject* mane = Node("FlameMane", head, {0.0f, 0.3f, -0.15f});
  for (int i = 0; i < 5; ++i) {
    const float x = -0.3f + 0.15f * static_cast<float>(i);
    Shape("Flame", "Cone", flame, mane, {x, 0.0f, -0.05f * static_cast<float>(i % 2)}, {0.16f, 0.45f, 0.16f},
          {-25, 0, -x * 40.0f});
  }
  GameObject* gauntlets = Node("StoneGauntlets", body, {});
  Shape("GauntletL", "Box", stone, gauntlets, {-0.32f, 0.18f, 0.42f}, {0.3f, 0.28f, 0.32f});
  Shape("GauntletR", "Box", stone, gauntlets, {0.32f, 0.18f, 0.42f}, {0.3f, 0.28f, 0.32f});
  skins._powerSkins = {Held(wings, PowerType::Fly, false), Held(mane, PowerType::Rage, false),
                       Held(gauntlets, PowerType::Quake, false)};

  GameObject* gift = Node("GiftRibbon", body, {});
  Shape("Band", "Box", ribbon, gift, {0.0f, 0.65f, 0.0f}, {1.05f, 0.12f, 1.35f});
  Shape("Band", "Box", ribbon, gift, {0.0f, 0.65f, 0.0f}, {0.14f, 0.9f, 1.35f});
  Shape("Bow", "Sphere", ribbon, gift, {0.0f, 1.1f, 0.0f}, {0.35f, 0.2f, 0.35f});
  GameObject* crystals = Node("IceCrystals", body, {});
  for (int i = 0; i < 4; ++i) {
    Shape("Crystal", "Cone", ice, crystals, {0.0f, 1.05f, 0.3f - 0.25f * static_cast<float>(i)},
          {0.18f, 0.45f, 0.18f}, {-20.0f + 12.0f * static_cast<float>(i), 0, 0});
  }
  GameObject* hearts = Node("Hearts", body, {});
  for (int i = 0; i < 3; ++i) {
    Shape("Heart", "Sphere", heart, hearts, {-0.55f + 0.55f * static_cast<float>(i), 1.5f, 0.0f},
          {0.22f, 0.22f, 0.1f});
  }
  skins._extraSkins = {Held(gift, PowerType::Gift, true), Held(crystals, PowerType::Ice, true),
                       Held(hearts, PowerType::Love, true)};
}

// The player's beaver, origin at its feet: body, rigid body, movement, powers, swimming, skins.
GameObject* BuildBeaver(engine::Scene& scene, Palette& mat, const Effects& fx) {
  GameObject* beaver = GameObject::CreateIn(scene, "Beaver");
  beaver->SetTag("Player");
  beaver->SetLayer(engine::LayerMask::NameToLayer("Player"));
  auto* body = beaver->AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::FREEZE_ROTATION);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // Damps the bobbing in the water, so the feet stay over the surface while swimming; the
  // controller sets the horizontal velocity itself every step.
  body->SetDrag(2.0f);
  auto* capsule = beaver->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0.0f, 0.65f, 0.0f});
  capsule->SetRadius(0.5f);
  capsule->SetHeight(1.3f);
  beaver->AddComponent<Vantor::Health>()->_health = 10.0f;
  beaver->AddComponent<Vantor::PlayerAnimal>()->_respawn = false;  // the character respawns it
  auto* swim = beaver->AddComponent<Vantor::SwimBehaviour>();
  swim->yOffset = -0.5f;  // floats with the feet half a unit over the surface
  swim->upForce = 28.0f;
  swim->_fxSplash = fx.splash;
  beaver->AddComponent<Vantor::CustomGravity>();
  auto* breaker = beaver->AddComponent<Vantor::BreakBehaviour>();
  for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
    breaker->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
  }
  breaker->_breakPoint = Node("BreakPoint", beaver, {0.0f, 0.6f, 1.1f})->transform();
  breaker->_fxHit = fx.chips;
  breaker->_fxBreak = fx.breakBurst;
  auto* inventory = beaver->AddComponent<Vantor::Inventory>();
  beaver->AddComponent<Vantor::IdleController>();
  auto* character = beaver->AddComponent<Vantor::Character>();

  const auto fur = mat("BeaverFur", Color::FromBytes(141, 94, 60));
  const auto belly = mat("BeaverBelly", Color::FromBytes(215, 168, 118));
  const auto tail = mat("BeaverTail", Color::FromBytes(78, 52, 46));
  const auto white = mat("BeaverTeeth", Color::FromBytes(255, 253, 231));
  const auto black = mat("BeaverEye", Color::FromBytes(33, 33, 33));
  GameObject* model = Node("Model", beaver, {});
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Creature());
  animator->SetMotionScale(0.8f);
  auto* skins = model->AddComponent<Vantor::SkinController>();
  model->AddComponent<Vantor::CharacterAnimationSound>()->_characterRb = body;
  swim->_render = model->transform();

  GameObject* torso = Node("Body", model, {});
  Shape("Fur", "Sphere", fur, torso, {0.0f, 0.65f, 0.0f}, {1.0f, 0.85f, 1.3f});
  Shape("Belly", "Sphere", belly, torso, {0.0f, 0.58f, 0.18f}, {0.8f, 0.62f, 1.0f});
  GameObject* head = Node("Head", model, {0.0f, 1.05f, 0.62f});
  Shape("Skull", "Sphere", fur, head, {}, {0.75f, 0.68f, 0.72f});
  Shape("Muzzle", "Sphere", belly, head, {0.0f, -0.1f, 0.3f}, {0.4f, 0.3f, 0.28f});
  Shape("Nose", "Sphere", black, head, {0.0f, -0.02f, 0.44f}, {0.14f, 0.1f, 0.1f});
  Shape("EyeL", "Sphere", black, head, {-0.19f, 0.12f, 0.3f}, {0.11f, 0.13f, 0.08f});
  Shape("EyeR", "Sphere", black, head, {0.19f, 0.12f, 0.3f}, {0.11f, 0.13f, 0.08f});
  Shape("Teeth", "Box", white, head, {0.0f, -0.25f, 0.38f}, {0.16f, 0.14f, 0.04f});
  Shape("EarL", "Sphere", fur, head, {-0.28f, 0.3f, -0.05f}, {0.16f, 0.16f, 0.08f});
  Shape("EarR", "Sphere", fur, head, {0.28f, 0.3f, -0.05f}, {0.16f, 0.16f, 0.08f});
  GameObject* tailPart = Node("Tail", model, {0.0f, 0.35f, -0.65f});
  Shape("Paddle", "Box", tail, tailPart, {0.0f, 0.0f, -0.45f}, {0.6f, 0.12f, 0.9f}, {-8, 0, 0});
  const struct {
    const char* name;
    Vector3 at;
  } legs[] = {{"LegFL", {-0.32f, 0.28f, 0.42f}}, {"LegFR", {0.32f, 0.28f, 0.42f}},
              {"LegBL", {-0.34f, 0.28f, -0.38f}}, {"LegBR", {0.34f, 0.28f, -0.38f}}};
  for (const auto& leg : legs) Shape("Paw", "Sphere", tail, Node(leg.name, model, leg.at), {0.0f, -0.12f, 0.05f}, {0.26f, 0.3f, 0.32f});
  inventory->_backpackPivot = Node("Backpack", model, {0.0f, 1.25f, -0.3f})->transform();
  LevelSkins(mat, head, torso, *skins);
  PowerSkins(mat, model, head, torso, *skins);

  character->_fxWalk = Loop("Dust", beaver, {0.0f, 0.1f, -0.3f}, Color::FromBytes(188, 170, 164), 0.35f, 1.2f, 14.0f, true);
  character->_fxAnger = Loop("Anger", beaver, {0.0f, 1.8f, 0.4f}, Color::FromBytes(244, 67, 54), 0.3f, 2.0f, 12.0f, false);
  character->_fxFireTrail = Loop("FireTrail", beaver, {0.0f, 0.3f, -0.6f}, Color::FromBytes(255, 112, 67), 0.5f, 0.8f, 30.0f, true);
  character->_fxFireTorch = Loop("FireTorch", head, {0.0f, 0.45f, 0.0f}, Color::FromBytes(255, 171, 64), 0.35f, 2.5f, 25.0f, false);
  swim->_fxSwim = Loop("Wake", beaver, {0.0f, 0.0f, -0.5f}, Color::FromBytes(225, 245, 254), 0.45f, 0.8f, 18.0f, true);
  character->_fxFlyJump = fx.flyJump;
  character->_fxQuakeJump = fx.quakeJump;
  character->_fxShockWave = fx.shockWave;
  character->_fxUpgrade = fx.upgrade;
  return beaver;
}

// A stretch of river: a still surface the swimmers detect, its flow and its sound.
GameObject* BuildRiverPiece(engine::Scene& scene, Palette& mat, Vector3 size) {
  GameObject* river = GameObject::CreateIn(scene, "RiverPiece");
  river->AddComponent<Vantor::River>();
  GameObject* surface = Node("Surface", river, {});
  surface->SetTag("Water");
  surface->SetLayer(engine::LayerMask::NameToLayer("Water"));
  auto* trigger = surface->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetCenter({0.0f, -0.05f, 0.0f});
  trigger->SetSize({size.x, 0.1f, size.z});
  GameObject* water = Shape("Water", "Plane", mat("RiverWater", SurfaceMaterial(Surface::Water, Color::FromBytes(41, 182, 246, 215))), river, {},
                            {size.x / 10.0f, 1.0f, size.z / 10.0f});
  water->AddComponent<Vantor::RiverFlow>()->_is_rising = true;
  return river;
}

GameObject* BuildCrate(engine::Scene& scene, Palette& mat) {
  GameObject* crate = GameObject::CreateIn(scene, "FloatingCrate");
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->SetDrag(1.5f);
  body->SetAngularDrag(1.0f);
  crate->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
  crate->AddComponent<Vantor::FloatBehaviour>()->yOffset = 0.4f;
  Shape("Planks", "Box", mat("CrateWood", Color::FromBytes(188, 143, 84)), crate, {}, {1.2f, 1.2f, 1.2f});
  Shape("Band", "Box", mat("CrateBand", Color::FromBytes(121, 85, 72)), crate, {}, {1.25f, 0.2f, 1.25f});
  return crate;
}

// Two rock walls under a ceiling; inside, the camera turns and the ceiling leaves only its shadow.
GameObject* BuildGrotto(engine::Scene& scene, Palette& mat) {
  const auto rock = mat("GrottoRock", Color::FromBytes(109, 76, 65));
  GameObject* grotto = GameObject::CreateIn(scene, "Grotto");
  for (float x : {-4.0f, 4.0f}) {
    GameObject* wall = Shape("Wall", "Box", rock, grotto, {x, 2.0f, 0.0f}, {1.5f, 4.0f, 10.0f});
    wall->AddComponent<engine::BoxCollider>();
  }
  GameObject* ceiling = Shape("Ceiling", "Box", rock, grotto, {0.0f, 4.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  GameObject* zone = Node("Inside", grotto, {0.0f, 1.5f, 0.0f});
  auto* trigger = zone->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  trigger->SetSize({6.5f, 3.0f, 10.0f});
  auto* view = zone->AddComponent<Vantor::GrottoView>();
  view->_ceiling = ceiling->GetComponent<engine::MeshRenderer>();
  view->_view = Vantor::CameraView::ForwardGrotto;
  return grotto;
}

}  // namespace

Vantor::PlayerDatas* BuildLevelTable(engine::Scene& scene) {
  using Vantor::ItemType;
  auto* datas = GameObject::CreateIn(scene, "PlayerDatas")->AddComponent<Vantor::PlayerDatas>();
  datas->_datas = {{1, 9.0f, 0.50f, "0.50s", ItemType::Wood, 1},     {2, 9.5f, 0.45f, "0.45s", ItemType::Wood, 2},
                   {3, 10.0f, 0.42f, "0.42s", ItemType::Stone, 2},   {4, 10.5f, 0.38f, "0.38s", ItemType::Gold, 2},
                   {5, 11.0f, 0.35f, "0.35s", ItemType::Wood, 3},    {6, 11.5f, 0.32f, "0.32s", ItemType::Rose, 2},
                   {7, 12.0f, 0.30f, "0.30s", ItemType::Stone, 3},   {8, 12.5f, 0.28f, "0.28s", ItemType::Ruby, 2},
                   {9, 13.0f, 0.26f, "0.26s", ItemType::Saphir, 2}, {10, 13.5f, 0.24f, "0.24s", ItemType::Diamond, 2}};
  return datas;
}

// Where the camera rig starts, from the beaver: high enough behind it to see a good part of the
// island on a tall phone screen.
constexpr Vector3 PLAYER_RIG_OFFSET{0.0f, 19.0f, -16.0f};

Vantor::Cam* AddCameraRig(engine::Scene& scene, Vector3 start) {
  engine::Transform* view = scene.GetRoot(0)->transform();
  GameObject* rig = GameObject::CreateIn(scene, "CameraRig");
  rig->transform()->SetPosition(start + PLAYER_RIG_OFFSET);
  auto* cam = rig->AddComponent<Vantor::Cam>();
  view->SetParent(rig->transform(), false);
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
  for (int i = 0; i < scene.rootCount() && !hud; ++i) hud = scene.GetRoot(i)->GetComponentInChildren<Vantor::MenuGame>(true);
  AddJoystick(*hud, ui);
  BindPowerButtons(*hud, *player);
}

// The joystick draws its ring and knob wherever the thumb comes down.
void AddJoystick(Vantor::MenuGame& hud, const UiBuilder& ui) {
  engine::RectTransform* area = ui.Fill("Joystick", hud.transform());
  area->transform()->SetAsFirstSibling();  // under the buttons
  auto* stick = area->gameObject()->AddComponent<Vantor::UiJoystick>();
  stick->iBg = ui.Panel("Ring", area->transform(), {0, 0}, {0, 0}, {420, 420}, Color{1, 1, 1, 0.35f}, false);
  stick->iBg->SetSprite(ui.circle);
  // Dark rims keep the pale stick readable on snow and sand.
  ui.Panel("Rim", stick->iBg->transform(), {0.5f, 0.5f}, {0, 0}, {420, 420}, Color{0, 0, 0, 0.3f}, false)->SetSprite(ui.ring);
  stick->iPoint = ui.Panel("Knob", stick->iBg->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180}, Color{1, 1, 1, 0.85f}, false);
  stick->iPoint->SetSprite(ui.circle);
  ui.Panel("Rim", stick->iPoint->transform(), {0.5f, 0.5f}, {0, 0}, {190, 190}, Color{0, 0, 0, 0.4f}, false)->SetSprite(ui.ring);
  hud.uiJoystick = stick;
}

void BindPowerButtons(Vantor::MenuGame& hud, Vantor::Player& player) {
  hud.bFly->onClick().AddPersistentListener(&player, "Fly", [](engine::Component& c) { static_cast<Vantor::Player&>(c).Fly(); });
  hud.bRage->onClick().AddPersistentListener(&player, "Rage", [](engine::Component& c) { static_cast<Vantor::Player&>(c).Rage(); });
  hud.bQuake->onClick().AddPersistentListener(&player, "Quake",
                                              [](engine::Component& c) { static_cast<Vantor::Player&>(c).Quake(); });
}

namespace {

// An island cut by a river, with a grotto on the south bank and crates in the water.
void BuildIsland(engine::Scene& scene, Palette& mat) {
  const auto grass = mat("IslandGrass", Color::FromBytes(124, 179, 66));
  const auto sand = mat("RiverSand", Color::FromBytes(215, 204, 160));
  const auto sea = mat("IslandSea", Color::FromBytes(3, 155, 229));
  Shape("Sea", "Plane", sea, GameObject::CreateIn(scene, "Ocean"), {0.0f, -1.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
  // North and south banks, tops at y 0, with the river between z 6 and 16.
  for (const auto& [name, z, depth] : {std::tuple{"NorthBank", 36.0f, 40.0f}, std::tuple{"SouthBank", -14.0f, 40.0f}}) {
    GameObject* bank = Shape(name, "Box", grass, GameObject::CreateIn(scene, name), {}, {80.0f, 2.0f, depth});
    bank->transform()->parent()->SetPosition({0.0f, -1.0f, z});
    bank->SetTag("Grass");
    bank->SetLayer(GROUND_LAYER);
    bank->AddComponent<engine::BoxCollider>();
  }
  GameObject* bed = Shape("RiverBed", "Box", sand, GameObject::CreateIn(scene, "RiverBed"), {}, {80.0f, 1.0f, 10.0f});
  bed->transform()->parent()->SetPosition({0.0f, -3.0f, 11.0f});
  bed->SetTag("Rock");
  bed->SetLayer(GROUND_LAYER);
  bed->AddComponent<engine::BoxCollider>();
  // Shallow steps at the banks so a swimmer can climb out where it bumps the shore.
  for (float z : {6.6f, 15.4f}) {
    GameObject* step = Shape("Ledge", "Box", sand, GameObject::CreateIn(scene, "Ledge"), {}, {80.0f, 1.0f, 1.2f});
    step->transform()->parent()->SetPosition({0.0f, -0.8f, z});
    step->SetTag("Rock");
    step->SetLayer(GROUND_LAYER);
    step->AddComponent<engine::BoxCollider>();
  }
}

}  // namespace

void WritePlayerScenes(SceneOutput& output, const UiBuilder& ui) {
  Palette mat(output);
  const Effects fx = WriteEffects(output);

  auto prefabs = output.NewScene("PlayerPrefabs");
  output.Write("Prefabs/Beaver", {BuildBeaver(*prefabs, mat, fx)});
  output.Write("Prefabs/RiverPiece", {BuildRiverPiece(*prefabs, mat, {80.0f, 0.0f, 10.0f})});
  output.Write("Prefabs/Grotto", {BuildGrotto(*prefabs, mat)});
  output.Write("Prefabs/FloatingCrate", {BuildCrate(*prefabs, mat)});

  auto scene = output.NewScene("PlayerIsland");
  BuildDaylight(*scene);
  BuildIsland(*scene, mat);
  BuildLevelTable(*scene);
  GameObject::CreateIn(*scene, "Effects")->AddComponent<Vantor::TemporaryInstantiate>();
  GameObject* river = BuildRiverPiece(*scene, mat, {80.0f, 0.0f, 10.0f});
  river->transform()->SetPosition({0.0f, -0.35f, 11.0f});
  for (float x : {-6.0f, 4.0f}) BuildCrate(*scene, mat)->transform()->SetPosition({x, -0.3f, 10.0f + 0.3f * x});
  BuildGrotto(*scene, mat)->transform()->SetPosition({14.0f, 0.0f, -10.0f});

  const Vector3 start{0.0f, 0.05f, -4.0f};
  Vantor::Cam* cam = AddCameraRig(*scene, start);
  GameObject* beaver = BuildBeaver(*scene, mat, fx);
  beaver->transform()->SetPosition(start);
  cam->chara = beaver->GetComponent<Vantor::Character>();

  AddPlayerControls(*scene, ui);
  output.WriteScene("Scenes/PlayerIsland", *scene);
}

}  // namespace scenegen
