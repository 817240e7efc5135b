/*
 * Builds the templates of the player's beaver, a river piece, a grotto and a floating crate, along
 * with the particle bursts that the beaver's components spawn. The bursts are written first, since
 * the beaver stores references to them. The beaver is assembled from the outside in: physics and
 * behaviours go on the root, the visible body goes under a Model child, and the skins are hung on
 * that body's head and torso last. Skins are all created hidden and handed to the SkinController
 * in lists, so each look is part of the one template.
 */
#include "tools/scenegen/PlayerPrefabs.h"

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
#include "tools/scenegen/HealthBars.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/WorldMapUi.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"
#include "tools/scenegen/kit/River.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Vantor::PowerType;

namespace {

// Returns its argument so that it can wrap the call that creates a part. Hiding a parent hides
// what hangs under it, so a skin made of several parts needs this on its top node only.
GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// The size, speed and lifetime passed in are upper limits; the lower ones are 70%, 60% and 70% of
// them. A burst with size 0.45 and speed 6 gets sizes from 0.315 to 0.45 and speeds from 3.6 to 6.
engine::ParticleSystem* Particles(GameObject* go, Color color, float size, float speed, float lifetime) {
  auto* p = go->AddComponent<engine::ParticleSystem>();
  p->startColor = color;
  p->startSize = engine::MinMax(size * 0.7f, size);
  p->startSpeed = engine::MinMax(speed * 0.6f, speed);
  p->startLifetime = engine::MinMax(lifetime * 0.7f, lifetime);
  // Both keys are white and only alpha falls, from 1 to 0, so particles fade out without a shift
  // in hue.
  p->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}}};
  p->sizeOverLifetimeEnd = 0.4f;
  return p;
}

// A looping effect of the beaver, started and stopped by the character.
engine::ParticleSystem* Loop(const char* name, GameObject* parent, Vector3 at, Color color, float size, float speed,
                             float rate, bool world) {
  // With lifetimes of at most 0.6 seconds a loop stays small: the dust's rate of 14 keeps no more
  // than about 8 particles alive.
  engine::ParticleSystem* p = Particles(Node(parent, name, at), color, size, speed, 0.6f);
  // Without this each loop would run from the moment the beaver appears, before the character asks
  // for it.
  p->playOnAwake = false;
  p->rateOverTime = rate;
  // World space leaves particles behind as a trail, as dust, fire trail and wake need; local space
  // keeps them with the beaver, as for anger and the torch.
  p->simulationSpace = world ? engine::ParticleSpace::World : engine::ParticleSpace::Local;
  return p;
}

// A one-shot burst, spawned for a few seconds.
std::shared_ptr<engine::Prefab> Burst(SceneOutput& output, const char* name, Color color, int count, float size,
                                      float speed, engine::ParticleShape shape, float gravity) {
  // The name is both the end of the template's path and what tells the bursts apart, so it has to
  // be unique among them.
  return output.Template(std::string("Prefabs/Effects/") + name, [&](GameObject& root) {
    engine::ParticleSystem* p = Particles(&root, color, size, speed, 0.8f);
    p->loop = false;
    p->duration = 1.0f;
    p->rateOverTime = 0.0f;
    // With the steady rate at zero, this burst at time 0 is the only source of particles. They
    // live 0.8 seconds at most, so the last is gone before the one-second duration ends.
    p->bursts = {{0.0f, count}};
    p->shape = shape;
    p->angle = 35.0f;
    p->radius = 0.5f;
    // Positive values pull the particles down and negative ones lift them: the chips fall back at
    // 1.6, while the upgrade glow rises at -0.2.
    p->gravityModifier = gravity;
    p->simulationSpace = engine::ParticleSpace::World;
  });
}

// Handles to the written burst templates, named by use, so that BuildBeaver can wire them to
// several components without looking them up by path.
struct Effects {
  std::shared_ptr<engine::Prefab> flyJump, quakeJump, shockWave, upgrade, splash, chips, breakBurst;
};

Effects WriteEffects(SceneOutput& output) {
  using Shape = engine::ParticleShape;
  Effects fx;
  fx.flyJump = Burst(output, "FlyJump", Color::FromBytes(225, 245, 254), 36, 0.45f, 6.0f, Shape::Cone, 0.3f);
  fx.quakeJump = Burst(output, "QuakeJump", Color::FromBytes(161, 136, 127), 30, 0.5f, 5.0f, Shape::Cone, 0.8f);
  // Thrown in all directions with no gravity, so it spreads evenly: the fastest, longest-lived
  // particles cover 14 * 0.8 = 11.2 units.
  fx.shockWave = Burst(output, "ShockWave", Color::FromBytes(141, 110, 99), 90, 0.8f, 14.0f, Shape::Sphere, 0.0f);
  fx.upgrade = Burst(output, "UpgradeGlow", Color::FromBytes(255, 214, 0), 48, 0.35f, 4.0f, Shape::Sphere, -0.2f);
  fx.splash = Burst(output, "Splash", Color::FromBytes(129, 212, 250), 28, 0.35f, 5.0f, Shape::Cone, 1.0f);
  // A hit throws a few chips that fall back; a break throws many more with a puff of dust.
  fx.chips = Burst(output, "Chips", Color::FromBytes(176, 124, 74), 10, 0.22f, 4.5f, Shape::Cone, 1.6f);
  fx.breakBurst = Burst(output, "BreakBurst", Color::FromBytes(222, 205, 170), 30, 0.4f, 6.0f, Shape::Sphere, 1.0f);
  return fx;
}

// One entry per level from 2: each upgrade is something the player sees.
void LevelSkins(Paints& mat, GameObject* head, GameObject* body, Vantor::SkinController& skins) {
  const auto red = mat("SkinRed");
  const auto blue = mat("SkinBlue");
  const auto gold = mat("SkinGold");
  const auto green = mat("SkinGreen");
  const auto black = mat("SkinBlack");
  const auto purple = mat("SkinPurple");
  // Positions of parts on the head are relative to the head's node, which stands at height 1.05 in
  // the model; the hat at 0.38 is therefore at 1.43. The body's node sits at the model's origin,
  // so parts on the body use model coordinates directly.
  GameObject* hat = Hidden(Node(head, "Hat", {0.0f, 0.38f, 0.0f}));
  Part(hat, "Brim", "Cylinder", black, {}, {0.7f, 0.04f, 0.7f});
  Part(hat, "Crown", "Cylinder", black, {0.0f, 0.2f, 0.0f}, {0.42f, 0.4f, 0.42f});
  GameObject* scarf = Hidden(Part(body, "Scarf", "Cylinder", red, {0.0f, 0.95f, 0.45f}, {0.8f, 0.12f, 0.6f}));
  GameObject* goggles = Hidden(Node(head, "Goggles", {0.0f, 0.12f, 0.33f}));
  // A cylinder's axis is upright by default; the quarter turn about x makes the lenses' flat faces
  // look forward.
  Part(goggles, "LensL", "Cylinder", blue, {-0.17f, 0.0f, 0.0f}, {0.2f, 0.06f, 0.2f}, {90, 0, 0});
  Part(goggles, "LensR", "Cylinder", blue, {0.17f, 0.0f, 0.0f}, {0.2f, 0.06f, 0.2f}, {90, 0, 0});
  GameObject* cap = Hidden(Part(head, "Cap", "Sphere", green, {0.0f, 0.28f, 0.0f}, {0.62f, 0.3f, 0.62f}));
  GameObject* cape = Hidden(Part(body, "Cape", "Box", purple, {0.0f, 0.85f, -0.35f}, {0.9f, 0.7f, 0.06f}, {20, 0, 0}));
  GameObject* bowtie = Hidden(Node(body, "Bowtie", {0.0f, 0.9f, 0.62f}));
  Part(bowtie, "BowL", "Cone", red, {-0.1f, 0.0f, 0.0f}, {0.16f, 0.14f, 0.1f}, {0, 0, 90});
  Part(bowtie, "BowR", "Cone", red, {0.1f, 0.0f, 0.0f}, {0.16f, 0.14f, 0.1f}, {0, 0, -90});
  GameObject* band = Hidden(Part(head, "Headband", "Cylinder", blue, {0.0f, 0.18f, 0.0f}, {0.78f, 0.08f, 0.78f}));
  GameObject* helmet = Hidden(Part(head, "Helmet", "Sphere", gold, {0.0f, 0.2f, -0.02f}, {0.8f, 0.55f, 0.8f}));
  GameObject* crown = Hidden(Node(head, "GoldCrown", {0.0f, 0.4f, 0.0f}));
  Part(crown, "Ring", "Cylinder", gold, {}, {0.5f, 0.12f, 0.5f});
  // Five spikes, 72 degrees apart, close the circle.
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f;
    GameObject* spike = Part(crown, "Spike", "Cone", gold, {}, {0.1f, 0.25f, 0.1f});
    spike->transform()->SetLocalEulerAngles({0.0f, a, 0.0f});
    // The rotation has to be set first, as it is read back here to swing the offset round the
    // crown. For the second spike, at 72 degrees, {0, 0.15, 0.22} becomes about {0.21, 0.15,
    // 0.07}.
    spike->transform()->SetLocalPosition(spike->transform()->localRotation() * Vector3{0.0f, 0.15f, 0.22f});
  }
  // The order is the order of the levels: the hat is for level 2 and the gold crown, ninth, for
  // level 10. Moving an entry changes which upgrade shows it.
  skins._upgradeSkins = {hat, scarf, goggles, cap, cape, bowtie, band, helmet, crown};
}

// Hides the skin and labels it with its power. The extra flag is false for what goes into
// _powerSkins and true for what goes into _extraSkins, so the flag and the list must be kept in
// agreement.
Vantor::PowerHeld* Held(GameObject* go, PowerType power, bool extra) {
  Hidden(go);
  auto* held = go->AddComponent<Vantor::PowerHeld>();
  held->Set(power, extra);
  return held;
}

void PowerSkins(Paints& mat, GameObject* model, GameObject* head, GameObject* body, Vantor::SkinController& skins) {
  const auto feather = mat("PowerFeather");
  const auto flame = mat("PowerFlame");
  const auto stone = mat("PowerGauntlet");
  const auto ribbon = mat("PowerRibbon");
  const auto ice = mat("PowerIce");
  const auto heart = mat("PowerHeart");
  // The wings are the animated parts the fly clip flaps.
  GameObject* wings = Node(model, "Wings", {});
  // The feathers lie 0.35 outwards from the WingL node, so turning that node swings the wing from
  // the shoulder and not about its own middle. The right wing mirrors both the offset and the
  // roll.
  Part(Node(wings, "WingL", {-0.55f, 1.05f, -0.1f}), "Feathers", "Sphere", feather, {-0.35f, 0.0f, 0.0f},
       {0.8f, 0.08f, 0.45f}, {0, 0, 15});
  Part(Node(wings, "WingR", {0.55f, 1.05f, -0.1f}), "Feathers", "Sphere", feather, {0.35f, 0.0f, 0.0f},
       {0.8f, 0.08f, 0.45f}, {0, 0, -15});
  GameObject* mane = Node(head, "FlameMane", {0.0f, 0.3f, -0.15f});
  // Flames stand at x from -0.3 to 0.3 in steps of 0.15, every second one set 0.05 further back.
  // The roll of -x * 40 fans them outwards: 12 degrees at the left end, 0 in the middle, -12 at
  // the right.
  for (int i = 0; i < 5; ++i) {
    const float x = -0.3f + 0.15f * static_cast<float>(i);
    Part(mane, "Flame", "Cone", flame, {x, 0.0f, -0.05f * static_cast<float>(i % 2)}, {0.16f, 0.45f, 0.16f},
         {-25, 0, -x * 40.0f});
  }
  // The gauntlets share x and z with the front legs in BuildBeaver (0.32 to either side, 0.42
  // forward), so moving those legs means moving these too.
  GameObject* gauntlets = Node(body, "StoneGauntlets", {});
  Part(gauntlets, "GauntletL", "Box", stone, {-0.32f, 0.18f, 0.42f}, {0.3f, 0.28f, 0.32f});
  Part(gauntlets, "GauntletR", "Box", stone, {0.32f, 0.18f, 0.42f}, {0.3f, 0.28f, 0.32f});
  skins._powerSkins = {Held(wings, PowerType::Fly, false), Held(mane, PowerType::Rage, false),
                       Held(gauntlets, PowerType::Quake, false)};

  GameObject* gift = Node(body, "GiftRibbon", {});
  // Two crossed bands share the fur's centre at height 0.65. Each measures 0.05 more than the fur
  // along the directions it wraps, such as 1.05 against 1.0 across, so the ribbon shows just
  // outside the fur; a larger body needs larger bands.
  Part(gift, "Band", "Box", ribbon, {0.0f, 0.65f, 0.0f}, {1.05f, 0.12f, 1.35f});
  Part(gift, "Band", "Box", ribbon, {0.0f, 0.65f, 0.0f}, {0.14f, 0.9f, 1.35f});
  Part(gift, "Bow", "Sphere", ribbon, {0.0f, 1.1f, 0.0f}, {0.35f, 0.2f, 0.35f});
  GameObject* crystals = Node(body, "IceCrystals", {});
  // The crystals run along the back from z 0.3 to -0.45, their tilt going from -20 to 16 degrees
  // in steps of 12, so they spread like a crest.
  for (int i = 0; i < 4; ++i) {
    Part(crystals, "Crystal", "Cone", ice, {0.0f, 1.05f, 0.3f - 0.25f * static_cast<float>(i)}, {0.18f, 0.45f, 0.18f},
         {-20.0f + 12.0f * static_cast<float>(i), 0, 0});
  }
  GameObject* hearts = Node(body, "Hearts", {});
  for (int i = 0; i < 3; ++i) {
    Part(hearts, "Heart", "Sphere", heart, {-0.55f + 0.55f * static_cast<float>(i), 1.5f, 0.0f}, {0.22f, 0.22f, 0.1f});
  }
  skins._extraSkins = {Held(gift, PowerType::Gift, true), Held(crystals, PowerType::Ice, true),
                       Held(hearts, PowerType::Love, true)};
}

// The player's beaver, origin at its feet: body, rigid body, movement, powers, swimming, skins.
GameObject* BuildBeaver(engine::Scene& scene, Paints& mat, const Effects& fx, const UiBuilder& ui) {
  GameObject* beaver = GameObject::CreateIn(scene, "Beaver");
  beaver->SetTag("Player");
  beaver->SetLayer(engine::LayerMask::NameToLayer("Player"));
  auto* body = beaver->AddComponent<engine::Rigidbody>();
  // Collisions would otherwise tip the capsule over; any turning has to come from code.
  body->SetConstraints(engine::FREEZE_ROTATION);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // Damps the bobbing in the water, so the feet stay over the surface while swimming; the
  // controller sets the horizontal velocity itself every step.
  body->SetDrag(2.0f);
  auto* capsule = beaver->AddComponent<engine::CapsuleCollider>();
  // The centre is half the height, so the capsule spans 0 to 1.3 and the origin stays at the feet.
  // Changing the height without the centre would lift the beaver or sink it into the ground.
  capsule->SetCenter({0.0f, 0.65f, 0.0f});
  capsule->SetRadius(0.5f);
  capsule->SetHeight(1.3f);
  auto* health = beaver->AddComponent<Vantor::Health>();
  health->_health = 10.0f;
  AddHealthBar(*beaver, *health, 2.3f, ui);
  beaver->AddComponent<Vantor::PlayerAnimal>()->_respawn = false;  // the character respawns it
  auto* swim = beaver->AddComponent<Vantor::SwimBehaviour>();
  swim->yOffset = -0.5f;  // floats with the feet half a unit over the surface
  swim->upForce = 28.0f;
  swim->_fxSplash = fx.splash;
  beaver->AddComponent<Vantor::CustomGravity>();
  AddMapMarker(*beaver, "Beaver", Vantor::MenumapScript::EntityType::Player);
  auto* breaker = beaver->AddComponent<Vantor::BreakBehaviour>();
  // Goes through every value below ITEM_TYPE_COUNT, so a new item type gets its entry, also with
  // 1, without an edit here.
  for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
    breaker->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
  }
  // The capsule's front is at 0.5, so this point lies 0.6 ahead of it and a little below its
  // middle.
  breaker->_breakPoint = Node(beaver, "BreakPoint", {0.0f, 0.6f, 1.1f})->transform();
  breaker->_fxHit = fx.chips;
  breaker->_fxBreak = fx.breakBurst;
  // Only half set up here: the backpack pivot follows once the model exists, and AddPlayerBeaver
  // fills the resources on the placed instance.
  auto* inventory = beaver->AddComponent<Vantor::Inventory>();
  beaver->AddComponent<Vantor::IdleController>();
  auto* character = beaver->AddComponent<Vantor::Character>();

  const auto fur = mat("BeaverFur");
  const auto belly = mat("BeaverBelly");
  const auto tail = mat("BeaverTail");
  const auto white = mat("BeaverTeeth");
  const auto black = mat("BeaverEye");
  // Everything visible hangs under this child, so the animator and the swimming can move the looks
  // without moving the root that carries the rigid body and collider.
  GameObject* model = Node(beaver, "Model", {});
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Creature());
  animator->SetMotionScale(0.8f);
  auto* skins = model->AddComponent<Vantor::SkinController>();
  // This component sits on the model, while the rigid body is on the root, so it is given the body
  // explicitly.
  model->AddComponent<Vantor::CharacterAnimationSound>()->_characterRb = body;
  swim->_render = model->transform();

  GameObject* torso = Node(model, "Body", {});
  Part(torso, "Fur", "Sphere", fur, {0.0f, 0.65f, 0.0f}, {1.0f, 0.85f, 1.3f});
  Part(torso, "Belly", "Sphere", belly, {0.0f, 0.58f, 0.18f}, {0.8f, 0.62f, 1.0f});
  // The head, tail and legs are empty nodes placed at their joints, with the shapes offset below
  // them; turning a node moves its whole part about the joint, including skins hung on the head.
  GameObject* head = Node(model, "Head", {0.0f, 1.05f, 0.62f});
  Part(head, "Skull", "Sphere", fur, {}, {0.75f, 0.68f, 0.72f});
  Part(head, "Muzzle", "Sphere", belly, {0.0f, -0.1f, 0.3f}, {0.4f, 0.3f, 0.28f});
  Part(head, "Nose", "Sphere", black, {0.0f, -0.02f, 0.44f}, {0.14f, 0.1f, 0.1f});
  Part(head, "EyeL", "Sphere", black, {-0.19f, 0.12f, 0.3f}, {0.11f, 0.13f, 0.08f});
  Part(head, "EyeR", "Sphere", black, {0.19f, 0.12f, 0.3f}, {0.11f, 0.13f, 0.08f});
  Part(head, "Teeth", "Box", white, {0.0f, -0.25f, 0.38f}, {0.16f, 0.14f, 0.04f});
  Part(head, "EarL", "Sphere", fur, {-0.28f, 0.3f, -0.05f}, {0.16f, 0.16f, 0.08f});
  Part(head, "EarR", "Sphere", fur, {0.28f, 0.3f, -0.05f}, {0.16f, 0.16f, 0.08f});
  GameObject* tailPart = Node(model, "Tail", {0.0f, 0.35f, -0.65f});
  Part(tailPart, "Paddle", "Box", tail, {0.0f, 0.0f, -0.45f}, {0.6f, 0.12f, 0.9f}, {-8, 0, 0});
  const struct {
    const char* name;
    Vector3 at;
  } legs[] = {{"LegFL", {-0.32f, 0.28f, 0.42f}},
              {"LegFR", {0.32f, 0.28f, 0.42f}},
              {"LegBL", {-0.34f, 0.28f, -0.38f}},
              {"LegBR", {0.34f, 0.28f, -0.38f}}};
  // The paw hangs 0.12 under its leg's node, so the leg swings from the top.
  for (const auto& leg : legs)
    Part(Node(model, leg.name, leg.at), "Paw", "Sphere", tail, {0.0f, -0.12f, 0.05f}, {0.26f, 0.3f, 0.32f});
  // A node of the model and not of the root, so whatever is stacked on it follows the model's
  // motion.
  inventory->_backpackPivot = Node(model, "Backpack", {0.0f, 1.25f, -0.3f})->transform();
  LevelSkins(mat, head, torso, *skins);
  PowerSkins(mat, model, head, torso, *skins);

  character->_fxWalk =
      Loop("Dust", beaver, {0.0f, 0.1f, -0.3f}, Color::FromBytes(188, 170, 164), 0.35f, 1.2f, 14.0f, true);
  character->_fxAnger =
      Loop("Anger", beaver, {0.0f, 1.8f, 0.4f}, Color::FromBytes(244, 67, 54), 0.3f, 2.0f, 12.0f, false);
  character->_fxFireTrail =
      Loop("FireTrail", beaver, {0.0f, 0.3f, -0.6f}, Color::FromBytes(255, 112, 67), 0.5f, 0.8f, 30.0f, true);
  // Hung on the head and not on the root like the other loops, so the flame goes where the head
  // goes.
  character->_fxFireTorch =
      Loop("FireTorch", head, {0.0f, 0.45f, 0.0f}, Color::FromBytes(255, 171, 64), 0.35f, 2.5f, 25.0f, false);
  swim->_fxSwim = Loop("Wake", beaver, {0.0f, 0.0f, -0.5f}, Color::FromBytes(225, 245, 254), 0.45f, 0.8f, 18.0f, true);
  // These four are templates to spawn on demand, unlike the loops above, which are children of the
  // beaver and live as long as it does.
  character->_fxFlyJump = fx.flyJump;
  character->_fxQuakeJump = fx.quakeJump;
  character->_fxShockWave = fx.shockWave;
  character->_fxUpgrade = fx.upgrade;
  return beaver;
}

GameObject* BuildCrate(engine::Scene& scene, Paints& mat) {
  GameObject* crate = GameObject::CreateIn(scene, "FloatingCrate");
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->SetDrag(1.5f);
  body->SetAngularDrag(1.0f);
  crate->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
  crate->AddComponent<Vantor::FloatBehaviour>()->yOffset = 0.4f;
  Part(crate, "Planks", "Box", mat("CrateWood"), {}, {1.2f, 1.2f, 1.2f});
  Part(crate, "Band", "Box", mat("CrateBand"), {}, {1.25f, 0.2f, 1.25f});
  return crate;
}

// Two rock walls under a ceiling; inside, the camera turns and the ceiling leaves only its shadow.
GameObject* BuildGrotto(engine::Scene& scene, Paints& mat) {
  const auto rock = mat("GrottoRock");
  GameObject* grotto = GameObject::CreateIn(scene, "Grotto");
  for (float x : {-4.0f, 4.0f}) {
    // Each wall is 1.5 thick around x = 4 or -4, which leaves a clear passage from -3.25 to 3.25.
    // The tunnel runs along z and is open at both ends.
    GameObject* wall = Part(grotto, "Wall", "Box", rock, {x, 2.0f, 0.0f}, {1.5f, 4.0f, 10.0f});
    wall->AddComponent<engine::BoxCollider>();
  }
  // Spans heights 4 to 5, so it rests on top of the 4-unit walls, and reaches 0.25 past their
  // outer faces.
  GameObject* ceiling = Part(grotto, "Ceiling", "Box", rock, {0.0f, 4.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  GameObject* zone = Node(grotto, "Inside", {0.0f, 1.5f, 0.0f});
  auto* trigger = zone->AddComponent<engine::BoxCollider>();
  trigger->SetTrigger(true);
  // As wide as the passage between the walls and as long as the tunnel, so stepping in at either
  // end enters the zone. Centred at 1.5, it covers heights 0 to 3. If the walls move, this width
  // has to follow.
  trigger->SetSize({6.5f, 3.0f, 10.0f});
  auto* view = zone->AddComponent<Vantor::GrottoView>();
  // The renderer is handed over and not the object, since the ceiling has to go on casting its
  // shadow while it is not drawn.
  view->_ceiling = ceiling->GetComponent<engine::MeshRenderer>();
  view->_view = Vantor::CameraView::ForwardGrotto;
  return grotto;
}

}  // namespace

void WritePlayerPrefabs(Kit& kit) {
  Paints& mat = kit.paints;
  const Effects fx = WriteEffects(kit.out);
  // A shared workspace for the four roots. Each Write below is given just one of them, so the
  // others do not end up in its template; the scene must stay in scope until the last Write, as
  // the objects live in it.
  auto prefabs = kit.out.NewScene("PlayerPrefabs");
  kit.out.Write("Prefabs/Beaver", {BuildBeaver(*prefabs, mat, fx, kit.ui)});
  kit.out.Write("Prefabs/RiverPiece", {BuildRiverPiece(kit, *prefabs, {80.0f, 0.0f, 10.0f})});
  kit.out.Write("Prefabs/Grotto", {BuildGrotto(*prefabs, mat)});
  kit.out.Write("Prefabs/FloatingCrate", {BuildCrate(*prefabs, mat)});
}

}  // namespace scenegen
