/*
 * Builds the demo island in memory and saves it as one scene file. TerrainHeight and RiverX are
 * the common ground: the mesh, the dam, the woods, the effects and the beaver take heights or
 * positions from them, so a change to either moves them together. Meshes, textures and materials
 * go through the kit first, and the objects hold what it returns. The camera and the joystick must
 * exist before the beaver is built, because its walker stores pointers to both.
 */
#include "tools/scenegen/RenderDemoScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightGrid.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/creatures/RiverFlow.h"
#include "src/player/JoystickWalker.h"
#include "src/player/UiJoystick.h"
#include "tools/scenegen/KitScenes.h"
#include "tools/scenegen/PlayableScene.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/kit/Kit.h"
#include "tools/scenegen/kit/Parts.h"
#include "tools/scenegen/kit/Scatter.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Reaches past radius 40, where the falloff of the island ends. Out there the ground is at most
// -1.5 + 0.9 + 0.7 = 0.1, below WATER_LEVEL, so the rim of the mesh lies under water.
constexpr float ISLAND_HALF = 45.0f;
constexpr int ISLAND_CELLS = 56;
// The sand line, the water plane, the splash, the lowest ground for trees and the walker's limit
// follow this value. The terrain heights do not, so raising it floods the shore.
constexpr float WATER_LEVEL = 0.3f;
// Where the geyser, the torch, the sparks and the beaver stand: the woods keep clear of them.
constexpr Vector3 GEYSER{-2.0f, 0.0f, 12.0f}, TORCH{8.0f, 0.0f, -1.0f}, SPARKS{6.0f, 0.0f, 7.0f};
// Only the place on the map: y stays 0, and BuildBeaver adds the ground height and the walker's
// lift.
constexpr Vector3 BEAVER_START{3.0f, 0.0f, -5.0f};
constexpr float CLEARING = 2.5f;

// Centre line of the river: 0 at z = 0, swinging up to 6 to either side.
float RiverX(float z) { return 6.0f * std::sin(z * 0.08f); }

// Eases from 0 to 1 with no slope at either end, so banks and shores join flat ground without a
// crease. Input outside 0..1 is clamped; 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
  t = engine::Mathf::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

// A round island with rolling hills, cut by a winding river bed along z.
float TerrainHeight(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  // A plateau of 3.5 out to radius 26, then a slope down to -1.5 at radius 40. At radius 33 it is
  // halfway: 5 * 0.5 - 1.5 = 1.
  float h = 5.0f * Smooth((40.0f - r) / 14.0f) - 1.5f;
  h += 0.9f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.7f * std::sin(x * 0.07f + z * 0.11f);
  const float d = std::fabs(x - RiverX(z));
  // Within 1.5 of the centre line the bed is flat at -1.2; from 5 outwards the hills are
  // untouched, and the bank blends the two. This comes last so that no hill can fill the bed.
  return engine::Mathf::Lerp(-1.2f, h, Smooth((d - 1.5f) / 3.5f));
}

// Sand by the water, grass darkening uphill, rock on the tops.
Color TerrainColour(Vector3 corner) {
  constexpr Color SAND = Color::FromBytes(236, 214, 160), GRASS = Color::FromBytes(124, 196, 84);
  constexpr Color ROCK = Color::FromBytes(156, 150, 142);
  const float h = corner.y;
  if (h < WATER_LEVEL + 0.5f) return SAND;
  // The grass factor goes from 0 at height 1 to 1 at height 4, so a corner at 2.5 gets half the
  // darkening.
  return h < 4.2f ? Color::Lerp(GRASS, GRASS * 0.85f, (h - 1.0f) / 3.0f) : ROCK;
}

// Tiling ripples in two blues.
Color Ripple(int x, int y) {
  constexpr int SIZE = 64;
  // Both angles make one full turn over the 64 pixels and are multiplied by whole numbers only,
  // which lets opposite edges meet when the texture repeats. SIZE must match the size BuildRiver
  // asks for.
  const float u = static_cast<float>(x) / SIZE * 2.0f * engine::Mathf::PI;
  const float v = static_cast<float>(y) / SIZE * 2.0f * engine::Mathf::PI;
  const float ripple = 0.5f + 0.25f * std::sin(v * 3.0f + std::sin(u * 2.0f)) + 0.25f * std::sin(u * 5.0f + v);
  // The value stays within 0..1, being 0.5 plus or minus two quarters. Squaring it favours the
  // darker blue: 0.5 becomes 0.25.
  return Color::Lerp(Color::FromBytes(40, 140, 210), Color::FromBytes(150, 220, 245), ripple * ripple);
}

// A white heart on transparency, from the heart curve.
Color Heart(int x, int y) {
  constexpr int SIZE = 32;
  // Samples pixel centres. v runs from about -0.96 to 1.36, shifted upwards because the lobes rise
  // above 1 while the tip ends at -1.
  const float u = (static_cast<float>(x) + 0.5f) / SIZE * 2.4f - 1.2f;
  const float v = (static_cast<float>(y) + 0.5f) / SIZE * 2.4f - 1.0f;
  // Negative inside the curve, zero on it. The base of the power is negative within the unit
  // circle, which pow accepts because the exponent is a whole number.
  const float f = std::pow(u * u + v * v - 1.0f, 3.0f) - u * u * v * v * v;
  return Color::White().WithAlpha(f <= 0.0f ? 1.0f : 0.0f);
}

ParticleSystem* Effect(GameObject* parent, const char* name, Vector3 at) {
  return Node(parent, name, at)->AddComponent<ParticleSystem>();
}

void BuildTerrain(Kit& kit, GameObject* island) {
  const auto grid = engine::HeightGrid(ISLAND_HALF, ISLAND_CELLS, TerrainHeight, TerrainColour);
  // Must come before the mesh is written: the renderer and the collider use the mesh that
  // kit.out.Mesh returns, not this grid.
  grid->SetFaceted(true);
  const auto mesh = kit.out.Mesh("Demo/Terrain", *grid);
  GameObject* terrain = Node(island, "Terrain");
  auto* renderer = terrain->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterial(kit.paints.Make("Demo/Terrain", Color::White(), Surface::Ground));
  // What the beaver walks on is what is drawn.
  terrain->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
}

void BuildRiver(Kit& kit, GameObject* island) {
  engine::Material look(Color::White().WithAlpha(0.82f));
  look.SetTransparent(true);
  look.SetCastShadows(false);
  look.SetTexture("_WaterTexture", kit.out.Texture("Textures/Demo/Ripples", 64, 64, Ripple));
  look.SetTextureScale("_WaterTexture", {12.0f, 12.0f});
  GameObject* water =
      Part(island, "Water", "Plane", kit.paints.Make("Demo/Water", look), {0, WATER_LEVEL, 0}, {12, 1, 12});
  water->AddComponent<Vantor::RiverFlow>()->_speed = 0.25f;

  // A dam of logs laid across the river, with a splash below it.
  GameObject* dam = Node(island, "Dam", {RiverX(0.0f), 0.0f, 0.0f});
  // Rows at heights -0.5, 0.2 and 0.9, each with logs at z -0.7, 0 and 0.7. The quarter turn about
  // z lays the long axis of a cylinder along x, across the river.
  for (int row = 0; row < 3; ++row) {
    for (int k = -1; k <= 1; ++k) {
      Part(dam, "Log", "Cylinder", kit.paints("Economy/Trunk"), {0.0f, -0.5f + row * 0.7f, k * 0.7f},
           {0.38f, 3.8f, 0.38f}, {0.0f, 0.0f, 90.0f});
    }
  }
  ParticleSystem* splash = Effect(island, "Splash", {RiverX(-2.0f), WATER_LEVEL, -2.0f});
  splash->shape = engine::ParticleShape::Sphere;
  splash->radius = 0.5f;
  // No steady stream: the 24 drops of the burst are all there is. They live 0.9 s at most, so they
  // are gone before the 1.2 s duration ends.
  splash->rateOverTime = 0.0f;
  splash->duration = 1.2f;
  splash->bursts = {{0.0f, 24}};
  splash->startSpeed = {2.5f, 4.5f};
  splash->startLifetime = {0.5f, 0.9f};
  splash->startSize = {0.25f, 0.5f};
  splash->gravityModifier = 1.0f;
  splash->startColor = Color::FromBytes(200, 235, 255);
}

// Trees, with a rock every fifth spot and now and then a crystal, on dry land off the river.
void BuildWoods(Kit& kit, GameObject* island) {
  Scatter spots(7, 34.0f, 1.6f);
  Dice sizes(7);
  spots.Place(
      90,
      [](Vector3 at) {
        for (const Vector3& spot : {GEYSER, TORCH, SPARKS, BEAVER_START}) {
          if (Vector3::Distance(at, spot) < CLEARING) return false;
        }
        // Asks for ground at 0.9 or higher, just above the sand, which ends at 0.8, and for 6
        // units from the centre line, beyond the bank, which ends at 5.
        return TerrainHeight(at.x, at.z) >= WATER_LEVEL + 0.6f && std::fabs(at.x - RiverX(at.z)) >= 6.0f;
      },
      [&](Vector3 at, float yaw, int i) {
        at.y = TerrainHeight(at.x, at.z);
        // Drawn once for each spot before its kind is chosen, so changing the kinds does not shift
        // the sizes of later spots.
        const float size = sizes.Range(0.8f, 1.3f);
        // Counting from 1 keeps the first spot a tree, since 0 would pass the rock test. 17 gives
        // a crystal, but 85, divisible by both 5 and 17, gives a rock because that test comes
        // first.
        const int n = i + 1;
        if (n % 5 == 0) {
          Part(island, "Rock", "Sphere", kit.paints("Economy/Rock"), at + Vector3{0, 0.3f * size, 0},
               Vector3{1.6f, 1.1f, 1.3f} * size, {0, yaw, 0});
        } else if (n % 17 == 0) {
          Part(island, "Crystal", "Cone", kit.paints("Economy/Saphir"), at, Vector3{0.7f, 1.8f, 0.7f} * size);
        } else {
          GameObject* tree = Node(island, "Tree", at);
          // Scaling the parent also scales the offsets of trunk and crown, so they stay joined at
          // any size.
          tree->transform()->SetLocalScale(Vector3::One() * size);
          Part(tree, "Trunk", "Cylinder", kit.paints("Economy/Trunk"), {0, 0.6f, 0}, {0.35f, 0.6f, 0.35f});
          Part(tree, "Crown", "Cone", kit.paints(n % 2 ? "Economy/DarkLeaf" : "Economy/Leaf"), {0, 1.0f, 0},
               {2.0f, 2.8f, 2.0f});
        }
      });
}

// A geyser, a torch and sparks about the island.
void BuildEffects(GameObject* island) {
  // The spot has y = 0, so the ground height is added here. At 70 a second and 1.4 s of life at
  // most, about 98 particles are alive at once.
  ParticleSystem* geyser = Effect(island, "Geyser", GEYSER + Vector3{0, TerrainHeight(GEYSER.x, GEYSER.z), 0});
  geyser->angle = 8.0f;
  geyser->radius = 0.4f;
  geyser->rateOverTime = 70.0f;
  geyser->startSpeed = {8.0f, 11.0f};
  geyser->startLifetime = {1.0f, 1.4f};
  geyser->startSize = {0.5f, 0.9f};
  geyser->gravityModifier = 1.0f;
  geyser->startColor = Color::FromBytes(225, 245, 255, 220);
  // Fading to alpha 0 keeps particles from vanishing abruptly when their life ends.
  geyser->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};

  ParticleSystem* fire = Effect(island, "Torch", TORCH + Vector3{0, TerrainHeight(TORCH.x, TORCH.z) + 0.2f, 0});
  fire->angle = 15.0f;
  fire->radius = 0.3f;
  fire->rateOverTime = 45.0f;
  fire->startSpeed = {1.5f, 2.5f};
  fire->startLifetime = {0.5f, 0.8f};
  fire->startSize = {0.6f, 1.0f};
  fire->sizeOverLifetimeEnd = 0.3f;
  fire->colorOverLifetime = {{0.0f, Color::FromBytes(255, 235, 59)},
                             {0.5f, Color::FromBytes(255, 112, 40)},
                             {1.0f, Color::FromBytes(200, 40, 30, 0)}};

  ParticleSystem* sparks = Effect(island, "Sparks", SPARKS + Vector3{0, TerrainHeight(SPARKS.x, SPARKS.z) + 1.0f, 0});
  sparks->shape = engine::ParticleShape::Sphere;
  sparks->radius = 0.2f;
  // Only the burst emits. Its 16 sparks are gone after 0.4 s, which leaves at least half of the
  // 0.8 s duration dark.
  sparks->rateOverTime = 0.0f;
  sparks->duration = 0.8f;
  sparks->bursts = {{0.0f, 16}};
  sparks->startSpeed = {3.0f, 5.0f};
  sparks->startLifetime = {0.25f, 0.4f};
  sparks->startSize = 0.25f;
  sparks->startColor = Color::FromBytes(255, 241, 118);
}

// The beaver: body, head and flat tail, hearts over it and dust at its feet, walked by the
// joystick with the camera after it.
void BuildBeaver(Kit& kit, engine::Scene& scene, engine::Transform* camera, Vantor::UiJoystick* joystick) {
  // Body parts and effects hang from this one object, so moving it carries them along.
  GameObject* beaver = GameObject::CreateIn(scene, "Beaver");
  Part(beaver, "Body", "Sphere", kit.paints("BeaverFur"), {0, 0.2f, 0}, {1.1f, 0.95f, 1.5f});
  Part(beaver, "Head", "Sphere", kit.paints("BeaverFur"), {0, 0.55f, 0.75f}, {0.75f, 0.7f, 0.75f});
  Part(beaver, "Tail", "Box", kit.paints("BeaverTail"), {0, -0.15f, -0.95f}, {0.6f, 0.12f, 0.9f});

  ParticleSystem* hearts = Effect(beaver, "Hearts", {0, 1.5f, 0});
  hearts->texture = kit.out.Texture("Textures/Demo/Heart", 32, 32, Heart);
  hearts->angle = 20.0f;
  hearts->radius = 0.3f;
  hearts->rateOverTime = 2.5f;
  hearts->startSpeed = 1.2f;
  hearts->startLifetime = 1.6f;
  hearts->startSize = 0.6f;
  hearts->startColor = Color::FromBytes(240, 98, 146);
  hearts->colorOverLifetime = {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};

  ParticleSystem* dust = Effect(beaver, "Dust", {0, -0.3f, -0.4f});
  dust->playOnAwake = false;
  // World space leaves each puff where it was given off while the beaver walks on; in local space
  // the trail would move with it.
  dust->simulationSpace = engine::ParticleSpace::World;
  dust->radius = 0.4f;
  dust->angle = 40.0f;
  dust->rateOverTime = 14.0f;
  dust->startSpeed = {0.4f, 1.0f};
  dust->startLifetime = {0.4f, 0.7f};
  dust->startSize = {0.35f, 0.6f};
  dust->startColor = Color::FromBytes(214, 196, 160, 200);
  dust->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};

  auto* walker = beaver->AddComponent<Vantor::JoystickWalker>();
  walker->_joystick = joystick;
  // Comes to 0.0, a little under the water surface.
  walker->_lowest = WATER_LEVEL - 0.3f;
  walker->_dust = dust;
  walker->_follower = camera;
  // Needs the walker to exist, for its lift. At (3, -5) the river's centre line is about 5.3 away,
  // past the bank, so the ground is the plain hill height, about 3.6.
  beaver->transform()->SetPosition(BEAVER_START +
                                   Vector3{0, TerrainHeight(BEAVER_START.x, BEAVER_START.z) + walker->_lift, 0});
  // Reads the position set just above, so the order matters. The offset is the walker's own, which
  // keeps the starting view in step with it.
  camera->SetPosition(beaver->transform()->position() + walker->_followOffset);
}

}  // namespace

// The scene lives only for this call; the file is what lasts. A failed write is not returned from
// here but counted by kit.out.
void WriteRenderDemoScene(Kit& kit) {
  auto scene = kit.out.NewScene("RenderDemo");
  BuildDaylight(*scene);
  // Relies on BuildDaylight having made the object with the Camera the first root. Adding another
  // root before it would break this.
  engine::Transform* camera = scene->GetRoot(0)->transform();
  camera->SetEulerAngles({45.0f, 0.0f, 0.0f});
  camera->GetComponent<engine::Camera>()->SetFarClipPlane(250.0f);
  GameObject* island = GameObject::CreateIn(*scene, "Island");
  BuildTerrain(kit, island);
  BuildRiver(kit, island);
  BuildWoods(kit, island);
  BuildEffects(island);
  Vantor::UiJoystick* joystick = BuildJoystick(kit.ui.ScreenCanvas(*scene, "HUD", 0)->transform(), kit.ui);
  BuildBeaver(kit, *scene, camera, joystick);
  // Saves the scene as it stands now, so anything added has to come before this line.
  kit.out.WriteScene("Scenes/RenderDemo", *scene);
}

}  // namespace scenegen
