// A busy frame of the game at the window's size: 2 000 small objects in view, 50 particle
// emitters and the demo island's terrain (the generator's mesh); and a frame of the shipped start scene (its first map,
// the beaver, the HUD). Measures the CPU side of preparing the frame (culling, batching, shadow casters, particle
// instances) headless, and whole frames drawn offscreen on whatever GL the machine has (Mesa's software renderer here).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int OBJECTS = 2000;
constexpr int EMITTERS = 50;
constexpr const char* TERRAIN = "Meshes/Demo/Terrain";

// The engine a frame is measured in: resources for the terrain, physics to stand things on it.
void AddSceneSystems(Engine& engine) {
  engine.AddSystem(std::make_unique<Resources>());
  engine.AddSystem(std::make_unique<PhysicsWorld>());
}

// The ground's height under (x, z), from the terrain's collider.
float GroundAt(float x, float z) {
  RaycastHit hit;
  return Physics::Raycast({x, 100.0f, z}, Vector3::Down(), hit, 200.0f) ? hit.point.y : 0.0f;
}

// The game's view: 15 up and 15 back from the beaver, looking down at 45 degrees. False when the
// generated terrain is missing.
bool BuildScene() {
  Random::InitState(1);
  GameObject* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* eye = GameObject::Create("camera");
  eye->SetTag("MainCamera");
  eye->transform()->SetPosition({0, 15, -15});
  eye->transform()->SetEulerAngles({45, 0, 0});
  eye->AddComponent<Camera>()->SetFieldOfView(50.0f);

  const auto terrain = Resources::Load<Mesh>(TERRAIN);
  if (!terrain) return false;
  auto ground = std::make_shared<Material>(Color::White());
  ground->SetFlatShading(true);
  GameObject* land = GameObject::Create("terrain");
  land->AddComponent<MeshRenderer>(terrain, ground);
  land->AddComponent<MeshCollider>()->SetSharedMesh(terrain);

  const std::shared_ptr<Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Cone(), Mesh::Cylinder()};
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 8; ++i)
    materials.push_back(std::make_shared<Material>(Color(0.3f + 0.08f * i, 0.6f, 0.9f - 0.08f * i)));
  // Every object inside the camera's view of the ground, so all of them are drawn.
  for (int i = 0; i < OBJECTS; ++i) {
    const float x = Random::Range(-6.0f, 6.0f), z = Random::Range(-5.0f, 18.0f);
    GameObject* go = GameObject::Create("object");
    go->transform()->SetPosition({x, GroundAt(x, z) + 0.2f, z});
    go->transform()->SetLocalScale(Vector3::One() * 0.35f);
    go->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
    go->AddComponent<MeshRenderer>(meshes[i % 4], materials[static_cast<size_t>(i % 8)]);
  }
  for (int i = 0; i < EMITTERS; ++i) {
    GameObject* go = GameObject::Create("emitter");
    go->transform()->SetPosition({Random::Range(-6.0f, 6.0f), 0.5f, Random::Range(-3.0f, 16.0f)});
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20.0f;
    ps->startLifetime = {0.6f, 1.2f};
    ps->startSpeed = {1.0f, 2.0f};
    ps->startSize = {0.2f, 0.5f};
    ps->radius = 0.3f;
    ps->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
  }
  return true;
}

void BM_PrepareFrame(benchmark::State& state) {
  Engine engine;
  RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>());
  AddSceneSystems(engine);
  if (!BuildScene()) return state.SkipWithError("no generated terrain (build the scenes first)");
  engine.RunForGameSeconds(1.5f);  // particles reach their steady count
  for (auto _ : state) benchmark::DoNotOptimize(&render->PlanMainCamera());
  const FramePlan& plan = render->PlanMainCamera();
  state.counters["visible"] = plan.visibleRenderers();
  state.counters["batches"] = static_cast<double>(plan.opaque().size());
  state.counters["particles"] = static_cast<double>(plan.particles().size());
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMicrosecond);

// Whole frames at 624 x 1344 offscreen: scene updates, particles, shadow map, scene, overlay.
void BM_DrawFrame(benchmark::State& state) {
  Engine engine;
  WindowSettings settings;
  settings.offscreen = true;
  settings.vsync = false;
  RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(settings)));
  AddSceneSystems(engine);
  if (!BuildScene()) return state.SkipWithError("no generated terrain (build the scenes first)");
  engine.RunForGameSeconds(1.5f);
  render->FinishDrawing();
  for (auto _ : state) {
    engine.Frame(0.02f);
    render->FinishDrawing();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = render->stats().drawCalls;
  state.counters["instances"] = render->stats().instances;
  state.counters["particles"] = render->stats().particles;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes the ripples, the ground's patchwork and the water's see-through off every material in
// view, so one run measures the frame with and without them.
void PlainSurfaces(engine::World& world) {
  for (engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      std::vector<MeshRenderer*> renderers;
      scene->GetRoot(i)->GetComponentsInChildren(renderers, true);
      for (MeshRenderer* r : renderers) {
        for (const auto& m : r->sharedMaterials()) {
          m->SetWaves(false);
          m->SetVariation(0.0f);
          if (m->color().a > 0.99f) m->SetTransparent(false);
        }
      }
    }
  }
}

// The game as shipped: the start scene on its first map, the beaver and the HUD, drawn offscreen
// at the window's size after a few seconds of play. Argument 0 draws it with plain surfaces.
void BM_DrawMapFrame(benchmark::State& state) {
  damworks::AppOptions options;
  options.dataDir =
      (std::filesystem::temp_directory_path() / ("damworks-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  options.screenshot = "offscreen";
  {
    damworks::GameRun run(options);
    if (!run.Boot()) {
      state.SkipWithError("the start scene did not boot");
      return;
    }
    run.engine().RunForGameSeconds(3.0f);
    if (state.range(0) == 0) PlainSurfaces(run.engine().world());
    RenderSystem* render = RenderSystem::Current();
    render->FinishDrawing();
    for (auto _ : state) {
      run.engine().Frame(0.02f);
      render->FinishDrawing();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = render->stats().drawCalls;
    state.counters["instances"] = render->stats().instances;
  }
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_DrawMapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
