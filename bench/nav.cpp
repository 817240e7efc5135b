// Navigation cost on a map-sized terrain with 2 000 obstacles: building the mesh at map load,
// then the per-call queries the animals make.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Vertices per side, not cells: 128 vertices make 127 by 127 cells, or 32258 triangles, each cell
// about 2.02 units wide.
constexpr int GRID = 128;
constexpr float EXTENT = 256.0f;
constexpr int OBSTACLES = 2000;

// The ground as a formula, staying within 2 units of zero. Terrain vertices, trees, probes and
// path goals all take their height from it, so they agree without a raycast.
float Height(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

// The shared fixture. The engine is declared first, so it exists before the constructor body
// creates objects and is destroyed after the other members.
struct Map {
  Engine engine;
  GameObject* root;
  std::vector<Vector3> probes;

  Map() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavMesh>());
    root = GameObject::Create("Map");
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j < GRID; ++j)
      for (int i = 0; i < GRID; ++i) {
        const float x = (static_cast<float>(i) / (GRID - 1) - 0.5f) * EXTENT;
        const float z = (static_cast<float>(j) / (GRID - 1) - 0.5f) * EXTENT;
        vertices.push_back({x, Height(x, z), z});
      }
    for (uint32_t j = 0; j + 1 < GRID; ++j)
      for (uint32_t i = 0; i + 1 < GRID; ++i) {
        // For the first cell a=0, b=1, c=128 and d=129, giving triangles 0,128,1 and 1,128,129.
        // Both wind the same way, with the cross product of their edges pointing up; swapping two
        // corners would turn a face over.
        const uint32_t a = j * GRID + i, b = a + 1, c = a + GRID, d = c + 1;
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
    GameObject* terrain = GameObject::Create("Terrain", root->transform());
    terrain->AddComponent<MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    // A fixed seed gives the same trees and probes each time a map is built, so results can be
    // compared. Adding a draw before the probe loop would move the probes.
    Random::InitState(99);
    for (int i = 0; i < OBSTACLES; ++i) {
      const float x = Random::Range(-120.0f, 120.0f), z = Random::Range(-120.0f, 120.0f);
      GameObject* tree = GameObject::Create("Tree", root->transform());
      // Raised by half the trunk's height of 4, so that a capsule centred on the object stands on
      // the ground.
      tree->transform()->SetPosition({x, Height(x, z) + 2, z});
      auto* trunk = tree->AddComponent<CapsuleCollider>();
      trunk->SetRadius(0.4f);
      trunk->SetHeight(4);
    }
    // Probes keep to 100 units from the centre, well inside the edge at 128, but nothing keeps
    // them clear of trees.
    for (int i = 0; i < 64; ++i) {
      const float x = Random::Range(-100.0f, 100.0f), z = Random::Range(-100.0f, 100.0f);
      probes.push_back({x, Height(x, z), z});
    }
  }
};

void BM_BuildMapNavMesh(benchmark::State& state) {
  Map map;
  for (auto _ : state) {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // Gathering the triangles is timed along with the build, from empty vectors on each pass; the
    // mask has all its bits set.
    NavMeshSurface::CollectTriangles(*map.root, 0xFFFFFFFFu, vertices, indices);
    std::string error;
    auto data = NavMeshData::Build(vertices, indices, NavMeshBuildSettings{}, error);
    if (!data) state.SkipWithError(error.c_str());
    state.counters["polygons"] = data ? data->polygonCount() : 0;
  }
}
BENCHMARK(BM_BuildMapNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

// The base constructor runs first, so the terrain and trees are already in place when the surface
// is added.
struct BakedMap : Map {
  BakedMap() {
    root->AddComponent<NavMeshSurface>();
    root->SetActive(true);
  }
};

void BM_SamplePosition(benchmark::State& state) {
  BakedMap map;
  size_t i = 0, found = 0;
  NavMeshHit hit;
  for (auto _ : state) {
    const Vector3 p = map.probes[i++ % map.probes.size()];
    // The query starts 0.2 above the ground and reaches 0.3, so on level ground a mesh more than
    // 0.1 below the terrain is not found.
    if (NavMesh::SamplePosition(p + Vector3{0, 0.2f, 0}, hit, 0.3f)) { ++found; }
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  // How far the mesh surface lies from the terrain at the probes.
  double off = 0;
  // Runs after the timed loop. Probes with no mesh within 0.5 are passed over, so the error covers
  // only those that hit.
  for (const Vector3& p : map.probes)
    if (NavMesh::SamplePosition(p, hit, 0.5f)) off = std::max(off, static_cast<double>(std::abs(hit.position.y - p.y)));
  state.counters["worst_height_error"] = off;
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

void BM_CalculatePath50(benchmark::State& state) {
  BakedMap map;
  NavMeshPath path;
  size_t i = 0, complete = 0;
  for (auto _ : state) {
    const Vector3 from = map.probes[i++ % map.probes.size()];
    const Vector3 to = from + Vector3{50, 0, 0};
    // The goal takes its own terrain height rather than the start's. A probe with x above 78 puts
    // its goal past the edge at 128, so the complete share need not reach 1.
    NavMesh::CalculatePath(from, {to.x, Height(to.x, to.z), to.z}, NavMesh::ALL_AREAS, path);
    complete += path.status() == NavMeshPathStatus::PathComplete;
  }
  state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalculatePath50)->Unit(benchmark::kMicrosecond);

// 100 agents walking across the map: the frame cost of moving them.
void BM_AgentsFrame(benchmark::State& state) {
  BakedMap map;
  std::vector<NavMeshAgent*> agents;
  for (int k = 0; k < 100; ++k) {
    GameObject* go = GameObject::Create("Animal");
    // With 64 probes for 100 agents the starts wrap round: agent 64 begins where agent 0 does.
    go->transform()->SetPosition(map.probes[static_cast<size_t>(k) % map.probes.size()]);
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  size_t k = 0;
  for (auto _ : state) {
    // One counter serves all the agents, so successive requests take successive probes. Only an
    // agent without a path asks, and that request falls inside the timed frame.
    for (NavMeshAgent* a : agents)
      if (!a->hasPath()) a->SetDestination(map.probes[k++ % map.probes.size()]);
    map.engine.Frame(0.02f);
  }
}
BENCHMARK(BM_AgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
