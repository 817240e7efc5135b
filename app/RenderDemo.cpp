/*
 * Builds a procedural island with a steerable beaver and runs it in a window or offscreen. One
 * height function, TerrainHeight, shapes the ground mesh, decides where scenery may stand and
 * keeps the beaver on the surface, so a change to it moves all three together. Drags arrive
 * through the gesture system as a stick vector, which moves the beaver in Update; the camera
 * follows in LateUpdate. The systems are added before the scene is built, because the beaver
 * registers its gesture with one of them.
 */
#include "app/RenderDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/FrameLoop.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanGesture.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightGrid.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace damworks {

using namespace engine;

namespace {

constexpr float ISLAND_HALF = 45.0f;
// Shared by the water plane, the sand colour, the scenery filter and the beaver's lowest height,
// so these stay in step when it changes.
constexpr float WATER_LEVEL = 0.3f;

// Centre line of the river, which runs along z and swings up to 6 units to either side. It crosses
// x = 0 at z = 0, where the dam stands.
float RiverX(float z) { return 6.0f * std::sin(z * 0.08f); }

// Eases from 0 to 1 with a flat slope at both ends. The clamp lets callers pass unbounded ratios;
// 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

// Ground height at any point. The island is a plateau of 3.5 within 26 units of the centre,
// falling to -1.5 at 40, with waves of at most 1.6 on top; past 40 the ground therefore peaks at
// 0.1 and stays below the water. The river is then cut in: within 1.5 units of its centre line the
// bed is -1.2, and from 5 units outwards the land is untouched. At (10, 0) the result is about
// 4.73, at (0, 0) it is -1.2.
float TerrainHeight(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  float h = 5.0f * Smooth((40.0f - r) / 14.0f) - 1.5f;
  h += 0.9f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.7f * std::sin(x * 0.07f + z * 0.11f);
  const float d = std::fabs(x - RiverX(z));
  return Mathf::Lerp(-1.2f, h, Smooth((d - 1.5f) / 3.5f));
}

std::shared_ptr<Mesh> TerrainMesh() {
  const Color sand = Color::FromBytes(236, 214, 160), grass = Color::FromBytes(124, 196, 84);
  const Color rock = Color::FromBytes(156, 150, 142);
  return HeightGrid(ISLAND_HALF, 56, TerrainHeight, [&](Vector3 corner) {
    const float h = corner.y;
    // Sand reaches up to 0.8, grass up to 4.2 and darkens with height, and rock lies above. A
    // corner at 2.5 is halfway to the darker grass.
    return h < WATER_LEVEL + 0.5f ? sand : (h < 4.2f ? Color::Lerp(grass, grass * 0.85f, (h - 1) / 3) : rock);
  });
}

std::shared_ptr<Texture> WaterTexture() {
  constexpr int SIZE = 64;
  auto texture = std::make_shared<Texture>(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const float u = static_cast<float>(x) / SIZE * 2.0f * Mathf::PI, v = static_cast<float>(y) / SIZE * 2.0f * Mathf::PI;
      // The factors on u and v are whole numbers, so each wave completes full cycles across the
      // texture and neighbouring copies meet without a seam. The value stays within 0 to 1;
      // squaring it below favours the deeper blue.
      const float ripple = 0.5f + 0.25f * std::sin(v * 3.0f + std::sin(u * 2.0f)) + 0.25f * std::sin(u * 5.0f + v);
      texture->SetPixel(x, y, Color::Lerp(Color::FromBytes(40, 140, 210), Color::FromBytes(150, 220, 245), ripple * ripple));
    }
  }
  return texture;
}

std::shared_ptr<Texture> HeartTexture() {
  constexpr int SIZE = 32;
  auto texture = std::make_shared<Texture>(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / SIZE * 2.4f - 1.2f;
      // The range is shifted up to -1.0 to 1.4 because the heart reaches higher above its origin
      // than below it.
      const float v = (static_cast<float>(y) + 0.5f) / SIZE * 2.4f - 1.0f;
      const float f = std::pow(u * u + v * v - 1.0f, 3.0f) - u * u * v * v * v;  // the heart curve
      // Points on or inside the curve are opaque; the centre of the curve gives f = -1. The shape
      // is plain white so that the particles' start colour can tint it.
      texture->SetPixel(x, y, Color::White().WithAlpha(f <= 0.0f ? 1.0f : 0.0f));
    }
  }
  return texture;
}

// Position and scale are local to the parent; with no parent they are world values.
GameObject* Shape(const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                  Vector3 at, Vector3 scale, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(mesh, material);
  return go;
}

// Returns the particle system with its default settings, for the caller to adjust field by field.
ParticleSystem* Effect(const char* name, Vector3 at, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go->AddComponent<ParticleSystem>();
}

// Scrolls the water texture, as rivers do.
class WaterFlow : public Component {
 public:
  float speed = 0.25f;

 protected:
  void Update() override {
    // The offset comes from total game time instead of being summed per frame, so it does not
    // depend on the frame rate. At 0.25 it reaches -1 after 4 seconds. The object must also carry
    // a MeshRenderer, as there is no null check.
    GetComponent<MeshRenderer>()->material()->SetTextureOffset("_WaterTexture", {0.0f, -speed * Time::GameTime()});
  }
};

// A drag anywhere moves the beaver like the game's joystick; the camera follows it.
class DemoBeaver : public Component {
 public:
  // Moved along with the beaver when set; may be left empty.
  Ref<Transform> follower;
  // Not owned, and optional: null simply means no dust.
  ParticleSystem* dust = nullptr;

 protected:
  void Awake() override {
    // With no threshold the drag counts from the first movement, so the stick has no dead zone.
    _pan->SetThreshold(0.0f);
    // Tied to this component's lifetime, because the handler writes to its members through `this`.
    _pan->OnStateUpdated.Subscribe(GetLifetime(), [this](GestureRecognizer& g) {
      if (g.state() == GestureState::Began) _start = g.focus();
      // The stick's reach scales with the screen height: 200 pixels at 2688, 100 at 1344. On the
      // smaller screen a 50 pixel drag gives a stick length of 0.5, and anything past 100 is held
      // at 1.
      const float radius = 200.0f * static_cast<float>(Screen::Height()) / 2688.0f;
      _stick = g.state() == GestureState::Ended ? Vector2{} : Vector2::ClampMagnitude(g.focus() - _start, radius) / radius;
    });
    // Without a gesture system the beaver still stands on the ground but cannot be steered by
    // dragging.
    if (GestureSystem* gestures = GestureSystem::Instance()) gestures->AddRecognizer(_pan);
  }
  void Update() override {
    Transform& t = *transform();
    const Vector3 move{_stick.x, 0.0f, _stick.y};
    // Up on the screen is +z in the world. Full deflection moves 9 units per second, whatever the
    // frame rate.
    Vector3 p = t.position() + move * (9.0f * Time::DeltaTime());
    p.x = Mathf::Clamp(p.x, -38.0f, 38.0f);
    p.z = Mathf::Clamp(p.z, -38.0f, 38.0f);
    // Follows the ground, but no lower than 0, so in the river the beaver floats at 0.55 instead
    // of walking on the bed at -1.2.
    p.y = std::max(TerrainHeight(p.x, p.z), WATER_LEVEL - 0.3f) + 0.55f;
    t.SetPosition(p);
    // A near-zero vector has no direction to look in, so the last heading is kept when the stick
    // is released.
    if (move.SqrMagnitude() > 1e-4f) t.SetRotation(Quaternion::LookRotation(move));
    if (dust) {
      const bool walking = move.SqrMagnitude() > 0.01f;
      // Checking IsEmitting first limits Play and Stop to the moments when walking starts or ends,
      // instead of calling them every frame.
      if (walking && !dust->IsEmitting()) dust->Play();
      if (!walking && dust->IsEmitting()) dust->Stop();
    }
  }
  void LateUpdate() override {
    // Runs after Update has moved the beaver, so the camera does not trail by a frame. Equal
    // height and distance match the camera's fixed 45 degree pitch, which keeps the beaver
    // centred; change one and the other must follow.
    if (follower) follower->SetPosition(transform()->position() + Vector3{0.0f, 15.0f, -15.0f});
  }

 private:
  std::shared_ptr<PanGesture> _pan = std::make_shared<PanGesture>();
  // Where the current drag began, in screen pixels.
  Vector2 _start;
  // Current deflection, of length 0 to 1; zero once the drag has ended.
  Vector2 _stick;
};

}  // namespace

void BuildRenderDemo() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>();

  GameObject* rig = GameObject::Create("Camera");
  rig->SetTag("MainCamera");
  rig->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
  Camera* camera = rig->AddComponent<Camera>();
  camera->SetFieldOfView(50.0f);
  camera->SetFarClipPlane(250.0f);

  auto terrainMaterial = std::make_shared<Material>(Color::White());
  terrainMaterial->SetFlatShading(true);
  Shape("Terrain", TerrainMesh(), terrainMaterial, {}, Vector3::One());

  auto water = std::make_shared<Material>(Color::White().WithAlpha(0.82f));
  water->SetTransparent(true);
  // The water covers the river bed and would otherwise throw its shadow over it.
  water->SetCastShadows(false);
  water->SetTexture("_WaterTexture", WaterTexture());
  water->SetTextureScale("_WaterTexture", {12.0f, 12.0f});
  Shape("Water", Mesh::Plane(), water, {0, WATER_LEVEL, 0}, {12, 1, 12})->AddComponent<WaterFlow>();

  auto bark = std::make_shared<Material>(Color::FromBytes(121, 85, 58));
  auto leaves = std::make_shared<Material>(Color::FromBytes(56, 142, 60));
  auto leavesLight = std::make_shared<Material>(Color::FromBytes(102, 187, 106));
  auto stone = std::make_shared<Material>(Color::FromBytes(158, 158, 158));
  auto crystal = std::make_shared<Material>(Color::FromBytes(171, 71, 188));
  // A fixed seed gives the same layout on each run. Adding or reordering draws in the loop shifts
  // everything placed after that point.
  Random::InitState(7);
  // Random spots are tried until 90 are accepted; the cap on tries ends the loop even if the
  // terrain leaves too little room.
  for (int placed = 0, tries = 0; placed < 90 && tries < 2000; ++tries) {
    const float x = Random::Range(-34.0f, 34.0f), z = Random::Range(-34.0f, 34.0f);
    const float h = TerrainHeight(x, z);
    // Keeps scenery on dry land above 0.9 and clear of the river banks. A rejected spot uses a try
    // but not a place.
    if (h < WATER_LEVEL + 0.6f || std::fabs(x - RiverX(z)) < 6.0f) continue;
    ++placed;
    const float size = Random::Range(0.8f, 1.3f);
    // The rock test comes first, so number 85, divisible by both 5 and 17, is a rock. A full 90
    // gives 18 rocks, 4 crystals and 68 trees.
    if (placed % 5 == 0) {
      Shape("Rock", Mesh::Sphere(), stone, {x, h + 0.3f * size, z}, Vector3{1.6f, 1.1f, 1.3f} * size);
    } else if (placed % 17 == 0) {
      Shape("Crystal", Mesh::Cone(), crystal, {x, h, z}, Vector3{0.7f, 1.8f, 0.7f} * size);
    } else {
      GameObject* tree = GameObject::Create("Tree");
      tree->transform()->SetPosition({x, h, z});
      tree->transform()->SetLocalScale(Vector3::One() * size);
      // Trunk and crown are placed relative to the tree, so its random scale resizes them
      // together.
      Shape("Trunk", Mesh::Cylinder(), bark, {0, 0.6f, 0}, {0.35f, 0.6f, 0.35f}, tree->transform());
      Shape("Crown", Mesh::Cone(), placed % 2 ? leaves : leavesLight, {0, 1.0f, 0}, {2.0f, 2.8f, 2.0f}, tree->transform());
    }
  }

  // A dam of logs laid across the river, with a splash below it.
  for (int row = 0; row < 3; ++row) {
    for (int k = -1; k <= 1; ++k) {
      // Three rows of three logs: heights -0.5, 0.2 and 0.9, each at z -0.7, 0 and 0.7.
      GameObject* log = Shape("Log", Mesh::Cylinder(), bark, {RiverX(0), -0.5f + row * 0.7f, k * 0.7f}, {0.38f, 3.8f, 0.38f});
      // Cylinders stand upright by default; the quarter turn about z lays them along x, across the
      // river.
      log->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    }
  }
  ParticleSystem* splash = Effect("Splash", {RiverX(-2), WATER_LEVEL, -2});
  splash->shape = ParticleShape::Sphere;
  splash->radius = 0.5f;
  // No steady stream: the particles come from the burst of 24 at time 0.
  splash->rateOverTime = 0.0f;
  splash->duration = 1.2f;
  splash->bursts = {{0.0f, 24}};
  splash->startSpeed = {2.5f, 4.5f};
  splash->startLifetime = {0.5f, 0.9f};
  splash->startSize = {0.25f, 0.5f};
  splash->gravityModifier = 1.0f;
  splash->startColor = Color::FromBytes(200, 235, 255);

  ParticleSystem* geyser = Effect("Geyser", {-2, TerrainHeight(-2, 12), 12});
  geyser->angle = 8.0f;
  geyser->radius = 0.4f;
  geyser->rateOverTime = 70.0f;
  geyser->startSpeed = {8.0f, 11.0f};
  geyser->startLifetime = {1.0f, 1.4f};
  geyser->startSize = {0.5f, 0.9f};
  geyser->gravityModifier = 1.0f;
  geyser->startColor = Color::FromBytes(225, 245, 255, 220);
  geyser->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};

  ParticleSystem* fire = Effect("Torch", {8, TerrainHeight(8, -1) + 0.2f, -1});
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

  ParticleSystem* sparks = Effect("Sparks", {6, TerrainHeight(6, 7) + 1.0f, 7});
  sparks->shape = ParticleShape::Sphere;
  sparks->radius = 0.2f;
  sparks->rateOverTime = 0.0f;
  sparks->duration = 0.8f;
  sparks->bursts = {{0.0f, 16}};
  sparks->startSpeed = {3.0f, 5.0f};
  sparks->startLifetime = {0.25f, 0.4f};
  sparks->startSize = 0.25f;
  sparks->startColor = Color::FromBytes(255, 241, 118);

  // The beaver: brown body, head, flat tail, with hearts over it and dust at its feet.
  auto fur = std::make_shared<Material>(Color::FromBytes(141, 96, 62));
  auto tail = std::make_shared<Material>(Color::FromBytes(78, 52, 46));
  GameObject* beaver = GameObject::Create("Beaver");
  // The height is only a starting value, since the first Update puts the beaver on the ground.
  beaver->transform()->SetPosition({3, 2, -5});
  // The parts are laid out facing +z, head in front and tail behind, which is the direction
  // LookRotation points along the movement.
  Shape("Body", Mesh::Sphere(), fur, {0, 0.2f, 0}, {1.1f, 0.95f, 1.5f}, beaver->transform());
  Shape("Head", Mesh::Sphere(), fur, {0, 0.55f, 0.75f}, {0.75f, 0.7f, 0.75f}, beaver->transform());
  Shape("Tail", Mesh::Box(), tail, {0, -0.15f, -0.95f}, {0.6f, 0.12f, 0.9f}, beaver->transform());
  ParticleSystem* hearts = Effect("Hearts", {0, 1.5f, 0}, beaver->transform());
  hearts->texture = HeartTexture();
  hearts->angle = 20.0f;
  hearts->radius = 0.3f;
  hearts->rateOverTime = 2.5f;
  hearts->startSpeed = 1.2f;
  hearts->startLifetime = 1.6f;
  hearts->startSize = 0.6f;
  hearts->startColor = Color::FromBytes(240, 98, 146);
  // Hearts keep full strength for 70% of their 1.6 second life, then fade out.
  hearts->colorOverLifetime = {{0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
  ParticleSystem* dust = Effect("Dust", {0, -0.3f, -0.4f}, beaver->transform());
  // DemoBeaver starts and stops the dust, so it must not begin on its own.
  dust->playOnAwake = false;
  // In world space the puffs stay where they were raised instead of being carried along with the
  // beaver.
  dust->simulationSpace = ParticleSpace::World;
  dust->radius = 0.4f;
  dust->angle = 40.0f;
  dust->rateOverTime = 14.0f;
  dust->startSpeed = {0.4f, 1.0f};
  dust->startLifetime = {0.4f, 0.7f};
  dust->startSize = {0.35f, 0.6f};
  dust->startColor = Color::FromBytes(214, 196, 160, 200);
  dust->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
  DemoBeaver* steering = beaver->AddComponent<DemoBeaver>();
  steering->follower = rig->transform();
  steering->dust = dust;
}

// Exit code 2 means the options cannot be combined, 1 that no window could be opened; otherwise
// the frame loop decides.
int RunRenderDemo(const AppOptions& options) {
  if (options.headless) {
    std::fprintf(stderr, "damworks: the render demo needs drawing; drop --headless\n");
    return 2;
  }
  Engine engine;
  try {
    WindowSettings settings;
    settings.offscreen = !options.screenshot.empty();
    settings.vsync = options.screenshot.empty();
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(settings)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "damworks: %s\n", e.what());
    return 1;
  }
  engine.AddSystem(std::make_unique<InputSystem>());
  // Has to exist before the scene is built, or the beaver finds no gesture system and its drag is
  // never registered.
  engine.AddSystem(std::make_unique<GestureSystem>());
  BuildRenderDemo();
  return RunFrames(engine, options);
}

}  // namespace damworks
