// Physics cost on a map-sized scene: 500 moving bodies, 2 000 static colliders and 200 triggers on a
// terrain mesh. The same scene is also built in plain Bullet, so the run reports our layer's overhead.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr int BODIES = 500;
constexpr int STATICS = 2000;
constexpr int TRIGGERS = 200;
// A side of 128 vertices gives 127 cells, so the terrain has 127 * 127 * 2 = 32 258 triangles.
constexpr int GRID = 128;         // terrain vertices per side
constexpr float EXTENT = 256.0f;  // terrain size
// Steps of 0.02 s, so 2 s of simulated time: one full out-and-back of Layout::Heading, which
// leaves the measured steps starting on the positive heading again.
constexpr int WARM_UP_STEPS = 100;

float Height(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

// Everything both worlds are built from, decided once with a fixed seed.
struct Layout {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  enum Kind { SPHERE, BOX, CAPSULE };
  struct Thing {
    Kind kind;
    Vector3 position;
    Vector3 size;  // box size, or (radius, height, -) for spheres and capsules
  };
  std::vector<Thing> statics, triggers, bodies;
  std::vector<Vector3> probes;    // query centres
  std::vector<Vector3> headings;  // body velocities, changed every 50 steps

  // The random draws share one sequence, so adding, removing or reordering a draw changes
  // everything placed after it and makes results incomparable with earlier runs.
  Layout() {
    for (int j = 0; j < GRID; ++j)
      for (int i = 0; i < GRID; ++i) {
        const float x = (static_cast<float>(i) / (GRID - 1) - 0.5f) * EXTENT;
        const float z = (static_cast<float>(j) / (GRID - 1) - 0.5f) * EXTENT;
        vertices.push_back({x, Height(x, z), z});
      }
    for (uint32_t j = 0; j + 1 < GRID; ++j)
      for (uint32_t i = 0; i + 1 < GRID; ++i) {
        // For the first cell a, b, c, d are 0, 1, 128, 129, giving triangles (0, 128, 1) and (1,
        // 128, 129). Both wind so that their normals point up (+y).
        const uint32_t a = j * GRID + i, b = a + 1, c = a + GRID, d = c + 1;
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
    Random::InitState(1234);
    auto on = [](float x, float z, float lift) { return Vector3{x, Height(x, z) + lift, z}; };
    for (int i = 0; i < STATICS; ++i) {
      const float x = Random::Range(-120.0f, 120.0f), z = Random::Range(-120.0f, 120.0f);
      switch (i % 3) {
        // The lift of 2 is half the capsule's full height of 4, so it ends at ground level; the
        // sphere's lift of 0.3 is below its radius of 0.8, which sinks it partly.
        case 0: statics.push_back({CAPSULE, on(x, z, 2), {0.4f, 4, 0}}); break;    // trees
        case 1: statics.push_back({SPHERE, on(x, z, 0.3f), {0.8f, 0, 0}}); break;  // rocks
        default: statics.push_back({BOX, on(x, z, 0.5f), {1.5f, 1, 1.5f}}); break;
      }
    }
    for (int i = 0; i < TRIGGERS; ++i)
      triggers.push_back({BOX, on(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f), 1), {4, 2, 4}});
    for (int i = 0; i < BODIES; ++i) {
      const float x = Random::Range(-50.0f, 50.0f), z = Random::Range(-50.0f, 50.0f);
      if (i % 2 == 0) {
        bodies.push_back({CAPSULE, on(x, z, 1.5f), {0.4f, 1.6f, 0}});  // creatures
      } else {
        bodies.push_back({SPHERE, on(x, z, 1.0f), {0.25f, 0, 0}});  // pickups
      }
      headings.push_back({Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)});
    }
    for (int i = 0; i < 256; ++i) probes.push_back(on(Random::Range(-60.0f, 60.0f), Random::Range(-60.0f, 60.0f), 1));
  }

  // Steps 0 to 49 return the heading, 50 to 99 its opposite, and so on. At 0.02 s a step that is
  // one second each way, so a body is driven up to 3 units along an axis before turning back, and
  // the crowd stays together.
  Vector3 Heading(size_t body, long step) const {
    const Vector3 h = headings[body];
    return (step / 50) % 2 == 0 ? h : -h;
  }
};

// Built on the first call and kept until the program ends. PlainScene depends on that lifetime,
// since Bullet reads the vertex and index arrays in place instead of copying them.
const Layout& TheLayout() {
  static const Layout layout;
  return layout;
}

// --- our engine ---

struct OurScene {
  Engine engine;
  std::vector<Rigidbody*> bodies;
  long step = 0;

  OurScene() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    const Layout& l = TheLayout();
    GameObject* terrain = GameObject::Create("Terrain");
    // Layer 14 is the bit 1 << 14 = 0x4000, the mask BM_Raycast passes; change one and the other
    // must follow or the rays miss the terrain.
    terrain->SetLayer(14);
    terrain->AddComponent<MeshCollider>()->SetMesh(l.vertices, l.indices);
    auto add = [](const Layout::Thing& t, const char* name) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetPosition(t.position);
      Collider* c = nullptr;
      switch (t.kind) {
        case Layout::SPHERE: {
          auto* s = go->AddComponent<SphereCollider>();
          s->SetRadius(t.size.x);
          c = s;
          break;
        }
        case Layout::BOX: {
          auto* b = go->AddComponent<BoxCollider>();
          b->SetSize(t.size);
          c = b;
          break;
        }
        case Layout::CAPSULE: {
          auto* k = go->AddComponent<CapsuleCollider>();
          k->SetRadius(t.size.x);
          k->SetHeight(t.size.y);
          c = k;
          break;
        }
      }
      return std::pair{go, c};
    };
    for (const auto& t : l.statics) add(t, "Static");
    for (const auto& t : l.triggers) add(t, "Trigger").second->SetTrigger(true);
    for (const auto& t : l.bodies) {
      GameObject* go = add(t, "Body").first;
      auto* rb = go->AddComponent<Rigidbody>();
      if (t.kind == Layout::CAPSULE) rb->SetConstraints(FREEZE_ROTATION);
      // Same order as Layout::bodies, because Step uses the position in this list to look up the
      // heading.
      bodies.push_back(rb);
    }
    for (int i = 0; i < WARM_UP_STEPS; ++i) Step();
  }

  void Step() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Vector3 h = TheLayout().Heading(i, step);
      // Only x and z are overwritten. Keeping y lets gravity and ground contacts act from step to
      // step, while the horizontal push is renewed whatever friction took away.
      bodies[i]->SetVelocity({h.x, bodies[i]->velocity().y, h.z});
    }
    engine.Frame(0.02f);  // exactly one physics step
    ++step;
  }
};

// --- the same scene in plain Bullet, set up as our layer sets it up ---

struct PlainScene {
  // Members are destroyed in reverse order, so the declaration order matters: the world goes
  // before the solver, broadphase, dispatcher and configuration it points to, and the objects go
  // before their shapes, which go before the terrain tree and its mesh.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btTriangleIndexVertexArray mesh;
  std::unique_ptr<btBvhTriangleMeshShape> terrainTree;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> bodies;
  long step = 0;

  btCollisionShape* Shape(const Layout::Thing& t) {
    btCollisionShape* s = nullptr;
    switch (t.kind) {
      case Layout::SPHERE: s = new btSphereShape(t.size.x); break;
      case Layout::BOX: {
        // btBoxShape takes half extents, so a trigger of size (4, 2, 4) becomes (2, 1, 2).
        auto* b = new btBoxShape(btVector3(t.size.x, t.size.y, t.size.z) * 0.5f);
        b->setMargin(0.04f);
        s = b;
        break;
      }
      // Bullet's capsule height runs between the centres of the two caps, so both radii come off
      // the full height: 4 - 2 * 0.4 = 3.2 for a static one.
      case Layout::CAPSULE: s = new btCapsuleShape(t.size.x, t.size.y - 2 * t.size.x); break;
    }
    shapes.emplace_back(s);
    return s;
  }

  void AddStatic(btCollisionShape* shape, const btVector3& at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(ISLAND_SLEEPING);  // as our layer does: no bounds refresh for static objects
    // Statics mask out the static group, and triggers accept only the default group, where
    // addRigidBody puts the moving bodies. Without this the broadphase would pair up fixed objects
    // that overlap each other.
    world.addCollisionObject(
        o.get(), btBroadphaseProxy::StaticFilter,
        trigger ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  }

  PlainScene() {
    const Layout& l = TheLayout();
    world.setGravity(btVector3(0, -9.81f, 0));
    // Limits the per-step bounds refresh to active objects, which together with the sleeping state
    // set in AddStatic spares the 2 201 fixed ones.
    world.setForceUpdateAllAabbs(false);
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(l.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(l.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(l.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(l.vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    mesh.addIndexedMesh(part, PHY_INTEGER);
    terrainTree = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
    shapes.emplace_back(new btScaledBvhTriangleMeshShape(terrainTree.get(), btVector3(1, 1, 1)));
    AddStatic(shapes.back().get(), btVector3(0, 0, 0), false);
    for (const auto& t : l.statics) AddStatic(Shape(t), btVector3(t.position.x, t.position.y, t.position.z), false);
    for (const auto& t : l.triggers) AddStatic(Shape(t), btVector3(t.position.x, t.position.y, t.position.z), true);
    for (const auto& t : l.bodies) {
      btCollisionShape* shape = Shape(t);
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
      body->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(t.position.x, t.position.y, t.position.z)));
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setDamping(0, 0.0488f);
      if (t.kind == Layout::CAPSULE) body->setAngularFactor(btVector3(0, 0, 0));
      btVector3 centre;
      btScalar radius;
      shape->getBoundingSphere(centre, radius);
      // Continuous collision applies once a body moves further than half its bounding radius in
      // one step; it then sweeps a smaller sphere along the path, to catch a surface it would
      // otherwise jump across.
      body->setCcdMotionThreshold(radius * 0.5f);
      body->setCcdSweptSphereRadius(radius * 0.4f);
      world.addRigidBody(body);
      objects.emplace_back(body);
      bodies.push_back(body);
    }
    for (int i = 0; i < WARM_UP_STEPS; ++i) Step();
  }

  // The objects are destroyed before the world, so they are taken out first; otherwise the world's
  // destructor would reach freed objects.
  ~PlainScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void Step() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Vector3 h = TheLayout().Heading(i, step);
      bodies[i]->setLinearVelocity(btVector3(h.x, bodies[i]->getLinearVelocity().y(), h.z));
      // Setting a velocity does not wake a sleeping body in Bullet, so each is kept active and the
      // load stays at 500 moving bodies.
      bodies[i]->activate(true);
    }
    // Zero substeps makes Bullet take exactly one step of the given length, without its time
    // accumulator, matching the single step of OurScene::Step.
    world.stepSimulation(0.02f, 0, 0.02f);
    ++step;
  }
};

void BM_Step(benchmark::State& state) {
  OurScene scene;
  // Read after the scene is built and warmed up, so the count covers only the measured steps.
  const long before = g_allocations;
  for (auto _ : state) scene.Step();
  state.counters["new_per_step"] = AllocationsPerIteration(before, state);
}
BENCHMARK(BM_Step)->Unit(benchmark::kMillisecond);

void BM_StepPlainBullet(benchmark::State& state) {
  PlainScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_StepPlainBullet)->Unit(benchmark::kMillisecond);

// Both worlds stepped in turn, so that the ratio compares like with like.
void BM_StepOverheadRatio(benchmark::State& state) {
  OurScene ours;
  PlainScene plain;
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, plainTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours.Step();
    auto t1 = Clock::now();
    plain.Step();
    auto t2 = Clock::now();
    oursTime += t1 - t0;
    plainTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / n;
  state.counters["bullet_ms"] = std::chrono::duration<double, std::milli>(plainTime).count() / n;
  // Both totals are in the same clock units, so their counts divide directly: 3 ms against 2 ms
  // per step gives 1.5, and a value above 1 means our step took longer.
  state.counters["ratio"] = static_cast<double>(oursTime.count()) / static_cast<double>(plainTime.count());
}
BENCHMARK(BM_StepOverheadRatio)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_OverlapSphere5(benchmark::State& state) {
  OurScene scene;
  const auto& probes = TheLayout().probes;
  std::vector<Collider*> found;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    // Cycles through the 256 probes, so a run averages over many places; the result vector
    // outlives the loop so its storage can be reused.
    Physics::OverlapSphere(probes[i++ % probes.size()], 5.0f, found);
    total += found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere5)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  OurScene scene;
  const auto& probes = TheLayout().probes;
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // A footstep ray: from above the ground straight down, ground layer only.
    const Vector3 p = probes[i++ % probes.size()];
    hits += Physics::Raycast(p + Vector3{0, 1, 0}, Vector3::Down(), hit, 10.0f, 0x4000) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
