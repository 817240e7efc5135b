/*
 * Checks that physics components survive being written as scene text, read back as a prefab and
 * instantiated, and that the copies then act in the simulation. Each test sets up an Engine with a
 * PhysicsWorld before it creates or instantiates objects. RoundTrip is the shared path: live roots
 * go to text, and the text comes back as a prefab. The first test compares copy and original field
 * by field, while the other two step the engine and look at where a body comes to rest or where a
 * ray hits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/assets/SceneWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/RenderSceneTypes.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// A log dropped on the water: a body with a box, and parts with the other shapes. Every value
// differs from the defaults, so a field that is not written or not read shows.
GameObject* BuildLog() {
  GameObject* log = GameObject::Create("Log");
  log->transform()->SetPosition({0, 3, 0});
  auto* body = log->AddComponent<Rigidbody>();
  body->SetMass(3.5f);
  body->SetDrag(0.25f);
  body->SetAngularDrag(0.75f);
  body->SetConstraints(FREEZE_ROTATION_X | FREEZE_ROTATION_Z);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  auto* box = log->AddComponent<BoxCollider>();
  box->SetSize({2, 0.5f, 0.75f});
  box->SetCenter({0, 0.25f, 0});

  GameObject* end = GameObject::Create("End", log->transform());
  auto* sphere = end->AddComponent<SphereCollider>();
  sphere->SetRadius(0.3f);
  sphere->SetCenter({1, 0, 0});
  auto* capsule = end->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.2f);
  capsule->SetHeight(1.5f);
  capsule->SetDirection(CapsuleCollider::Z_AXIS);
  capsule->SetTrigger(true);

  // The shore is a second root, not a child of the log. The test fetches it as root 1 of the
  // scene, so it must be created after the log with no other root in between.
  GameObject* shore = GameObject::Create("Shore");
  auto* ground = shore->AddComponent<MeshCollider>();
  ground->SetTrigger(true);
  ground->SetCenter({0, -1, 0});
  return log;
}

// Writes the roots to text and reads that same text back. The checks here are EXPECTs, because
// ASSERT cannot be used in a function that returns a value, so a failed read still returns its
// empty prefab and the caller has to ASSERT on it before use. The text is handed out as well, so
// that a test can look at how a value was spelled.
std::shared_ptr<Prefab> RoundTrip(const std::vector<const GameObject*>& roots, std::string& text) {
  std::string error;
  EXPECT_TRUE(SceneWriter().Write(roots, text, error)) << error;
  auto prefab = SceneReader::Read(text, "Prefabs/Log", error);
  EXPECT_TRUE(prefab) << error << "\n" << text;
  return prefab;
}

}  // namespace

TEST(PhysicsSceneTypesTest, BodyAndColliderFieldsSurviveAFileAndInstantiate) {
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  GameObject* original = BuildLog();
  GameObject* shore = original->scene()->GetRoot(1);
  std::string text;
  auto prefab = RoundTrip({original, shore}, text);
  ASSERT_TRUE(prefab);
  // The quotes are part of the search, so only the whole JSON string counts and not a longer word
  // that contains it.
  EXPECT_NE(text.find("\"Interpolate\""), std::string::npos) << "enums are written by name:\n" << text;

  GameObject* copy = Instantiate(*prefab->Root());
  // The prefab holds its own scene with the roots in the order they were passed to RoundTrip: the
  // log is 0, the shore is 1.
  GameObject* shoreCopy = Instantiate(*prefab->scene().GetRoot(1));
  // Each case reduces one field to a float, so that numbers, enums and flags can share a single
  // comparison; the name is printed when that comparison fails.
  struct Case {
    const char* field;
    std::function<float(GameObject*, GameObject*)> value;  // of a log and its shore
  };
  // Vectors are sampled by a component that BuildLog set to something other than zero, for example
  // y = 0.25 for the box center and x = 1 for the sphere center. When a value in BuildLog changes,
  // keep the sampled component non-zero.
  const std::vector<Case> cases = {
      {"mass", [](GameObject* g, GameObject*) { return g->GetComponent<Rigidbody>()->mass(); }},
      {"drag", [](GameObject* g, GameObject*) { return g->GetComponent<Rigidbody>()->drag(); }},
      {"angularDrag", [](GameObject* g, GameObject*) { return g->GetComponent<Rigidbody>()->angularDrag(); }},
      {"constraints",
       [](GameObject* g, GameObject*) { return static_cast<float>(g->GetComponent<Rigidbody>()->constraints()); }},
      {"interpolation",
       [](GameObject* g, GameObject*) { return static_cast<float>(g->GetComponent<Rigidbody>()->interpolation()); }},
      {"box size", [](GameObject* g, GameObject*) { return g->GetComponent<BoxCollider>()->size().x; }},
      {"box center", [](GameObject* g, GameObject*) { return g->GetComponent<BoxCollider>()->center().y; }},
      {"sphere radius",
       [](GameObject* g, GameObject*) {
         // Going through the child by name means that the hierarchy and the object names must
         // survive too, not only the fields.
         return g->transform()->Find("End")->gameObject()->GetComponent<SphereCollider>()->radius();
       }},
      {"sphere center",
       [](GameObject* g, GameObject*) {
         return g->transform()->Find("End")->gameObject()->GetComponent<SphereCollider>()->center().x;
       }},
      {"capsule radius",
       [](GameObject* g, GameObject*) {
         return g->transform()->Find("End")->gameObject()->GetComponent<CapsuleCollider>()->radius();
       }},
      {"capsule height",
       [](GameObject* g, GameObject*) {
         return g->transform()->Find("End")->gameObject()->GetComponent<CapsuleCollider>()->height();
       }},
      {"capsule direction",
       [](GameObject* g, GameObject*) {
         return static_cast<float>(
             g->transform()->Find("End")->gameObject()->GetComponent<CapsuleCollider>()->direction());
       }},
      {"capsule trigger",
       [](GameObject* g, GameObject*) {
         return g->transform()->Find("End")->gameObject()->GetComponent<CapsuleCollider>()->isTrigger() ? 1.0f : 0.0f;
       }},
      {"mesh trigger",
       [](GameObject*, GameObject* s) { return s->GetComponent<MeshCollider>()->isTrigger() ? 1.0f : 0.0f; }},
      {"mesh center", [](GameObject*, GameObject* s) { return s->GetComponent<MeshCollider>()->center().y; }},
  };
  // The expected values come from the live originals and not from literals, so BuildLog can change
  // its numbers without an edit here. The originals must stay unchanged until this loop is done.
  for (const Case& c : cases) { EXPECT_FLOAT_EQ(c.value(copy, shoreCopy), c.value(original, shore)) << c.field; }
  // Flags that stayed at their defaults above, the other way round.
  original->GetComponent<Rigidbody>()->SetUseGravity(false);
  original->GetComponent<Rigidbody>()->SetKinematic(true);
  // Only the log is written this time, and the flags are read from the template itself, without
  // instantiating it.
  auto flipped = RoundTrip({original}, text);
  ASSERT_TRUE(flipped);
  EXPECT_FALSE(flipped->GetComponent<Rigidbody>()->useGravity());
  EXPECT_TRUE(flipped->GetComponent<Rigidbody>()->isKinematic());
}

// Read values go straight into members; the body and shapes built when the copy is enabled must
// still follow them.
TEST(PhysicsSceneTypesTest, ACopyOfAReadTemplateSimulatesWithTheReadShape) {
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  // The ground box is 1 high and centred at y = -0.5, so its top lies at y = 0. The pebble's
  // sphere starts with its bottom at 4 + 0.5 - 1.5 = 3.
  const std::string text = R"({"objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
      {"name": "Pebble", "transform": {"position": [0, 4, 0]},
       "components": [{"type": "Rigidbody", "fields": {"mass": 2, "interpolation": "None"}},
                      {"type": "SphereCollider", "fields": {"radius": 1.5, "center": [0, 0.5, 0]}}]}]})";
  std::string error;
  auto prefab = SceneReader::Read(text, "Maps/Test/Pebble", error);
  ASSERT_TRUE(prefab) << error;
  Instantiate(*prefab->scene().GetRoot(0));
  GameObject* pebble = Instantiate(*prefab->scene().GetRoot(1));
  // 150 frames of 0.02 s give 3 s to fall those 3 units and settle.
  engine.StepFrames(150, 0.02f);
  // Resting on the ground: the sphere's bottom (centre 0.5 up, radius 1.5) touches y = 0.
  EXPECT_NEAR(pebble->transform()->position().y, 1.0f, 0.05f);

  const std::string bad =
      R"({"objects": [{"components": [{"type": "Rigidbody", "fields": {"interpolation": "Smooth"}}]}]})";
  // An unknown enum name must fail the whole read, not fall back to a default, and the message
  // must quote the offending word so that the author of a scene can find it.
  EXPECT_FALSE(SceneReader::Read(bad, "Prefabs/Bad", error));
  EXPECT_NE(error.find("Smooth"), std::string::npos) << error;
}

// What is walked on is what is drawn: a collider names a made mesh file by path, as a renderer does.
TEST(PhysicsSceneTypesTest, AMeshColliderTakesItsTrianglesFromAMeshFileNamedInTheScene) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "physics_mesh_collider_file";
  // Clears what an earlier run may have left, since a failed ASSERT below returns before the
  // cleanup at the end.
  fs::remove_all(root);
  fs::create_directories(root / "Meshes" / "Maps");
  Mesh slope;  // rising from y = 0 at z = 0 to y = 2 at z = 4
  // The height is z / 2 everywhere on this quad, which gives the ray below an exact answer.
  slope.SetVertices({{0, 0, 0}, {0, 2, 4}, {4, 2, 4}, {4, 0, 0}});
  const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
  slope.SetTriangles(quad);
  std::string text, error;
  ASSERT_TRUE(MeshFile::Write(slope, text, error)) << error;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Resources opens the file.
  std::ofstream(root / "Meshes" / "Maps" / "Slope.json", std::ios::binary) << text;

  Engine engine;
  // Resources is rooted at the temporary folder, so the asset path is relative to it and carries
  // no extension: Meshes/Maps/Slope stands for Slope.json. It has to be in place before the load
  // and before the scene is read.
  engine.AddSystem(std::make_unique<Resources>(root.string()));
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  RegisterRenderSceneTypes();
  auto mesh = Resources::Load<Mesh>("Meshes/Maps/Slope");
  ASSERT_TRUE(mesh);
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  std::string scene;
  auto prefab = RoundTrip({ground}, scene);
  ASSERT_TRUE(prefab);
  EXPECT_NE(scene.find("\"Meshes/Maps/Slope\""), std::string::npos) << scene;
  ground->SetActive(false);  // only the copy read from the file stands
  GameObject* copy = Instantiate(*prefab->Root());
  // The very same mesh object is expected, not an equal one loaded a second time.
  EXPECT_EQ(copy->GetComponent<MeshCollider>()->sharedMesh(), mesh);
  // Two triangles of three indices each.
  EXPECT_EQ(copy->GetComponent<MeshCollider>()->indices().size(), 6u);
  engine.StepFrames(1);
  RaycastHit hit;
  // The ray goes straight down at z = 2, where the slope is 2 / 2 = 1 high.
  ASSERT_TRUE(Physics::Raycast({2, 10, 2}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  fs::remove_all(root);
}
