/*
 * Checks that materials, meshes and a scene keep their values when written to files and loaded
 * again, and that malformed files are refused with an error that points to the cause. Each test
 * gets its own scratch folder, which SetUp fills before handing it to Resources; from then on
 * assets are named by their path in that folder, without the extension. WriteFile puts text there
 * and Resources::Load reads it. The scene test saves its materials first, so that the scene file
 * can refer to them by path, then writes, reads and instantiates an object tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/assets/SceneWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A headless engine over a scratch assets folder that holds the shipped mesh descriptors, a bark
// texture and two materials written the way generators write them.
class RenderSceneTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture running at the same time
    // don't delete each other's files. Clearing it first removes what an interrupted run left
    // behind.
    root = fs::path(::testing::TempDir()) /
           ("render_scene_types_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "Textures");
    fs::create_directories(root / "Materials");
    // Without the recursive option this creates Meshes and copies only the files directly inside
    // it. A test that needs a folder below Meshes has to create it.
    fs::copy(fs::path(DAMWORKS_SOURCE_DIR) / "assets" / "Meshes", root / "Meshes");
    std::vector<uint8_t> rgba;
    // Sixteen identical pixels of four bytes each, 64 bytes in all, so a test may sample the
    // texture anywhere and expect the same colour.
    for (int i = 0; i < 4 * 4; ++i) rgba.insert(rgba.end(), {120, 80, 40, 255});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // texture.
    ASSERT_TRUE(Screenshot::WritePng((root / "Textures" / "Bark.png").string(), rgba, 4, 4));
    engine.AddSystem(std::make_unique<Resources>(root.string()));
    engine.AddSystem(std::make_unique<RenderSystem>());
  }
  void TearDown() override { fs::remove_all(root); }

  // Takes the asset path as Load does and adds the extension itself. The folder must exist, since
  // opening a stream creates none. The temporary stream closes at the end of the statement, so the
  // text is on disk before the caller loads it; binary mode keeps line ends as given.
  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(root / (path + ".json"), std::ios::binary) << text;
  }
  // Writes a material the way a generator does, then loads it back by path.
  std::shared_ptr<Material> SaveMaterial(const std::string& path, const Material& material) {
    // EXPECT is used here because GoogleTest's ASSERT macros return without a value, which a
    // function returning a pointer can't do.
    std::string text, error;
    EXPECT_TRUE(MaterialFile::Write(material, text, error)) << error;
    WriteFile(path, text);
    return Resources::Load<Material>(path);
  }

  fs::path root;
  Engine engine;
};

}  // namespace

TEST_F(RenderSceneTypesTest, AMaterialFileLoadsWithItsColourTextureAndFlags) {
  // The colour has three numbers and no alpha, and "transparent" is left out, so the checks below
  // cover the defaults as well as the values given.
  WriteFile("Materials/Bark", R"({"color": [0.5, 0.25, 0.125], "flatShading": true, "castShadows": false,
      "waves": true, "variation": 0.25, "textures": [{"property": "_MainTex", "texture": "Textures/Bark", "offset": [0.5, 0], "scale": [2, 3]}]})");
  auto bark = Resources::Load<Material>("Materials/Bark");
  ASSERT_TRUE(bark);
  EXPECT_FLOAT_EQ(bark->color().r, 0.5f);
  EXPECT_FLOAT_EQ(bark->color().g, 0.25f);
  EXPECT_FLOAT_EQ(bark->color().b, 0.125f);
  EXPECT_FLOAT_EQ(bark->color().a, 1.0f) << "alpha defaults to opaque";
  EXPECT_TRUE(bark->flatShading());
  EXPECT_FALSE(bark->castShadows());
  EXPECT_FALSE(bark->transparent());
  EXPECT_TRUE(bark->waves());
  EXPECT_FLOAT_EQ(bark->variation(), 0.25f);
  ASSERT_TRUE(bark->mainTexture());
  // Compares addresses, not pixels: the material must hold the very texture that Load gives for
  // that path, not a second copy of it.
  EXPECT_EQ(bark->mainTexture(), Resources::Load<Texture>("Textures/Bark").get()) << "textures are shared assets";
  EXPECT_EQ(bark->mainTexture()->width(), 4);
  // The red byte 120 becomes about 0.4706. One byte step is about 0.0039, so the tolerance of
  // 0.001 lets rounding through but not a neighbouring byte value.
  EXPECT_NEAR(bark->mainTexture()->GetPixel(1, 1).r, 120 / 255.0f, 1e-3f);
  EXPECT_EQ(bark->GetTextureOffset("_MainTex").x, 0.5f);
  EXPECT_EQ(bark->GetTextureScale("_MainTex").y, 3.0f);

  // What Write gives reads back the same.
  std::string text, error;
  // Writes the loaded material, reads that text and writes it once more. Comparing the two texts
  // covers all the keys written at once, without a getter for each, and needs Write to give the
  // same text for the same values.
  ASSERT_TRUE(MaterialFile::Write(*bark, text, error)) << error;
  auto again = MaterialFile::Read(text, "again", error);
  ASSERT_TRUE(again) << error;
  std::string textAgain;
  ASSERT_TRUE(MaterialFile::Write(*again, textAgain, error));
  EXPECT_EQ(textAgain, text);

  // A texture made in code has no path for the file to name.
  Material loose;
  loose.SetMainTexture(std::make_shared<Texture>(2, 2));
  // The write has to fail rather than drop the texture, and the error names the property that
  // holds it.
  EXPECT_FALSE(MaterialFile::Write(loose, text, error));
  EXPECT_NE(error.find("_MainTex"), std::string::npos) << error;

  // A faulty file and a piece of text that the error must contain, so that whoever wrote the file
  // can find the mistake.
  struct Bad {
    const char* text;
    const char* mentions;
  };
  // In turn: an unknown key, a colour of two numbers, a string for a flag, a variation out of
  // range, a number for a flag, a texture that doesn't exist, a texture entry without its
  // property, and JSON that is cut short. A misspelt key is an error, not something to skip, or
  // the setting would be lost silently.
  const std::vector<Bad> bad = {
      {R"({"colour": [1, 0, 0]})", "colour"},
      {R"({"color": [1, 0]})", "color"},
      {R"({"unlit": "yes"})", "unlit"},
      {R"({"variation": 3})", "variation"},
      {R"({"waves": 1})", "waves"},
      {R"({"textures": [{"property": "_MainTex", "texture": "Textures/Nope"}]})", "Textures/Nope"},
      {R"({"textures": [{"texture": "Textures/Bark"}]})", "property"},
      {R"({"color": [1, 0, 0)", "Bad"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(MaterialFile::Read(b.text, "Materials/Bad.json", error)) << b.text;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.text << " -> " << error;
  }
  // The same mistake met through Resources gives a null pointer, so code that loads by path has to
  // check the result.
  WriteFile("Materials/Broken", R"({"colour": [1, 0, 0]})");
  EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
}

TEST_F(RenderSceneTypesTest, MeshPathsGiveTheSharedPrimitives) {
  const std::vector<std::pair<const char*, const std::shared_ptr<Mesh>& (*)()>> primitives = {
      {"Meshes/Box", &Mesh::Box},   {"Meshes/Sphere", &Mesh::Sphere},   {"Meshes/Cylinder", &Mesh::Cylinder},
      {"Meshes/Cone", &Mesh::Cone}, {"Meshes/Capsule", &Mesh::Capsule}, {"Meshes/Plane", &Mesh::Plane},
      {"Meshes/Quad", &Mesh::Quad}};
  for (const auto& [path, primitive] : primitives) {
    // The shared pointers must be equal, so a path gives the same object as the function does. A
    // copy would look alike but fall into a batch of its own when drawn.
    EXPECT_EQ(Resources::Load<Mesh>(path), primitive()) << path;
    // The way back, from object to path, lets a file name a mesh that is held only by pointer.
    EXPECT_EQ(Resources::PathOf(primitive().get()), path);
  }
  // The JSON is well formed, but no primitive has this name; the load gives null instead of some
  // substitute shape.
  WriteFile("Meshes/Teapot", R"({"primitive": "Teapot"})");
  EXPECT_FALSE(Resources::Load<Mesh>("Meshes/Teapot"));
}

// A made mesh (a generated terrain, say) loads by path like the primitives, and bad files say where.
TEST_F(RenderSceneTypesTest, AMadeMeshFileLoadsByPathAndRefusesBadFiles) {
  Mesh slope;  // a quad rising from y = 0 at z = 0 to y = 2 at z = 4, clockwise from above
  // Both triangles lie in one plane. For the first, the edges (0, 2, 4) and (4, 2, 4) have the
  // cross product (0, 16, -8), which points up; reversing the index order would turn it down.
  slope.SetVertices({{0, 0, 0}, {0, 2, 4}, {4, 2, 4}, {4, 0, 0}});
  // One colour for each vertex, made from whole bytes because the file keeps colours as numbers up
  // to 255. Other values would be rounded and not read back exactly.
  slope.SetColors({Color::FromBytes(200, 10, 0), Color::FromBytes(0, 255, 0), Color::FromBytes(0, 0, 255),
                   Color::FromBytes(255, 255, 255)});
  const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
  slope.SetTriangles(quad);
  slope.SetFaceted(true);
  std::string text, error;
  ASSERT_TRUE(MeshFile::Write(slope, text, error)) << error;
  // SetUp copies no subfolders and WriteFile creates none, so this has to come before the write.
  fs::create_directories(root / "Meshes" / "Maps");
  WriteFile("Meshes/Maps/Slope", text);
  auto mesh = Resources::Load<Mesh>("Meshes/Maps/Slope");
  ASSERT_TRUE(mesh);
  // Being faceted doesn't split the shared corners on load: four vertices still serve six indices.
  EXPECT_EQ(mesh->vertexCount(), 4);
  EXPECT_EQ(mesh->indices().size(), 6u);
  EXPECT_TRUE(mesh->faceted());
  EXPECT_NEAR(mesh->colors()[0].r, 200 / 255.0f, 1e-6f);
  // Normalised, (0, 16, -8) has a y of about 0.89, well above the limit of 0.5.
  EXPECT_GT(mesh->normals()[0].y, 0.5f) << "normals are made on load, facing up for clockwise triangles";
  std::string again;
  ASSERT_TRUE(MeshFile::Write(*mesh, again, error));
  EXPECT_EQ(again, text) << "what Write gives reads back the same";

  struct Bad {
    const char* text;
    const char* mentions;
  };
  // In turn: five numbers, which don't make whole points; index 3 where three vertices allow 0 to
  // 2; two colours for one vertex; a channel above 255; an unknown key; a number for a flag; and a
  // list at the top level. The reader refuses an index past the vertices, whereas
  // Mesh::SetTriangles drops such a triangle and carries on.
  const Bad bad[] = {
      {R"({"vertices": [0, 0, 0, 1, 0], "triangles": []})", "vertices"},
      {R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "triangles": [0, 1, 3]})", "triangles[2]"},
      {R"({"vertices": [0, 0, 0], "colors": [0, 0, 0, 9, 9, 9], "triangles": []})", "colors"},
      {R"({"vertices": [0, 0, 0], "colors": [0, 300, 0], "triangles": []})", "colors[1]"},
      {R"({"vertices": [0, 0, 0], "triangles": [], "smooth": true})", "smooth"},
      {R"({"vertices": [0, 0, 0], "triangles": [], "faceted": 1})", "faceted"},
      {R"([1, 2, 3])", "object"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(MeshFile::Read(b.text, "Meshes/Maps/Bad.json", error)) << b.text;
    // The name passed to Read serves only to label the error here; the text itself comes from
    // memory.
    EXPECT_NE(error.find("Meshes/Maps/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.text << " -> " << error;
  }
  WriteFile("Meshes/Maps/Broken", R"({"vertices": [0, 0]})");
  EXPECT_FALSE(Resources::Load<Mesh>("Meshes/Maps/Broken"));
}

TEST_F(RenderSceneTypesTest, DrawingComponentsSurviveAFileAndInstantiate) {
  // The checks at the end compare the copy with the original. When adding a field, set it to
  // something other than its default, or a field lost on the way would still compare equal.
  Material barkSource(Color{0.5f, 0.3f, 0.1f, 1.0f});
  barkSource.SetMainTexture(Resources::Load<Texture>("Textures/Bark"));
  barkSource.SetTextureScale(Material::MAIN_TEXTURE, {2, 2});
  Material waterSource(Color{0.2f, 0.4f, 0.9f, 0.6f});
  waterSource.SetTransparent(true);
  waterSource.SetUnlit(true);
  // From here on the scene uses the loaded materials, not the two sources: a scene file names
  // materials by path, and one made in code has none.
  auto bark = SaveMaterial("Materials/Bark", barkSource);
  auto water = SaveMaterial("Materials/Water", waterSource);
  ASSERT_TRUE(bark && water);

  // This local hides the fixture's folder of the same name for the rest of the test; WriteFile and
  // SaveMaterial still use the folder.
  GameObject* root = GameObject::Create("Island");
  auto* renderer = root->AddComponent<MeshRenderer>();
  renderer->SetMesh(Resources::Load<Mesh>("Meshes/Cylinder"));
  renderer->SetSharedMaterials({bark, water});
  renderer->SetShadowCasting(ShadowCasting::ShadowsOnly);

  GameObject* eye = GameObject::Create("Eye", root->transform());
  auto* camera = eye->AddComponent<Camera>();
  camera->SetFieldOfView(40);
  camera->SetNearClipPlane(0.5f);
  camera->SetFarClipPlane(250);
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(12);
  camera->SetClearFlags(CameraClear::SolidColor);
  camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
  // Bits 0, 2 and 4, which is 21 and so exact when the check below turns it into a float.
  camera->SetCullingMask(0x15u);
  camera->SetDepth(3);
  camera->SetDepthTexture(true);
  auto* sun = eye->AddComponent<Light>();
  sun->SetColor({1, 0.9f, 0.8f, 1});
  sun->SetIntensity(1.25f);
  sun->SetShadows(false);
  sun->SetShadowStrength(0.3f);

  GameObject* geyser = GameObject::Create("Geyser", root->transform());
  // Range fields get two different ends, and the lists two entries each, so that swapped ends or a
  // lost entry show up in the comparison.
  auto* particles = geyser->AddComponent<ParticleSystem>();
  particles->duration = 2;
  particles->loop = false;
  particles->playOnAwake = false;
  particles->startLifetime = {0.5f, 1.5f};
  particles->startSpeed = {4, 6};
  particles->startSize = 0.25f;
  particles->startColor = {0.8f, 0.9f, 1, 0.5f};
  particles->gravityModifier = 0.7f;
  particles->maxParticles = 64;
  particles->simulationSpace = ParticleSpace::World;
  particles->rateOverTime = 0;
  particles->bursts = {{0.0f, 10}, {1.0f, 5}};
  particles->shape = ParticleShape::Sphere;
  particles->angle = 10;
  particles->radius = 0.4f;
  particles->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  particles->sizeOverLifetimeStart = 0.5f;
  particles->sizeOverLifetimeEnd = 2;
  particles->texture = Resources::Load<Texture>("Textures/Bark");

  std::string text, error;
  ASSERT_TRUE(SceneWriter().Write({root}, text, error)) << error;
  EXPECT_NE(text.find("\"Materials/Water\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"ShadowsOnly\""), std::string::npos) << "enums are written by name:\n" << text;
  // Reading gives a template and Instantiate makes the copy from it, so a field has to survive the
  // writer, the reader and the cloning to reach the checks.
  auto prefab = SceneReader::Read(text, "Prefabs/Island", error);
  ASSERT_TRUE(prefab) << error << "\n" << text;
  GameObject* copy = Instantiate(*prefab->Root());

  using Get = std::function<float(GameObject*)>;
  // Looks a child up by name and uses the result at once, so the names here must match those given
  // to Create above.
  const auto part = [](GameObject* g, const char* name) { return g->transform()->Find(name)->gameObject(); };
  const auto cam = [&](GameObject* g) { return part(g, "Eye")->GetComponent<Camera>(); };
  const auto light = [&](GameObject* g) { return part(g, "Eye")->GetComponent<Light>(); };
  const auto ps = [&](GameObject* g) { return part(g, "Geyser")->GetComponent<ParticleSystem>(); };
  const auto mr = [](GameObject* g) { return g->GetComponent<MeshRenderer>(); };
  // Turns a flag into 1 or 0, so that all the getters can share one return type and one
  // comparison.
  const auto f = [](bool b) { return b ? 1.0f : 0.0f; };
  // Each getter boils a field down to one float and is run on both the original and the copy.
  // Ranges are packed as min + 10 * max so that swapped ends show: a lifetime of 0.5 to 1.5 gives
  // 15.5, the other way round 6.5.
  const std::vector<std::pair<const char*, Get>> cases = {
      {"mesh", [&](GameObject* g) { return f(mr(g)->mesh() == Mesh::Cylinder()); }},
      {"material count", [&](GameObject* g) { return static_cast<float>(mr(g)->sharedMaterials().size()); }},
      {"material 0", [&](GameObject* g) { return f(mr(g)->sharedMaterials()[0] == bark); }},
      {"material 1", [&](GameObject* g) { return f(mr(g)->sharedMaterials()[1] == water); }},
      {"shadowCasting", [&](GameObject* g) { return static_cast<float>(mr(g)->shadowCasting()); }},
      {"fieldOfView", [&](GameObject* g) { return cam(g)->fieldOfView(); }},
      {"nearClipPlane", [&](GameObject* g) { return cam(g)->nearClipPlane(); }},
      {"farClipPlane", [&](GameObject* g) { return cam(g)->farClipPlane(); }},
      {"orthographic", [&](GameObject* g) { return f(cam(g)->orthographic()); }},
      {"orthographicSize", [&](GameObject* g) { return cam(g)->orthographicSize(); }},
      {"clearFlags", [&](GameObject* g) { return static_cast<float>(cam(g)->clearFlags()); }},
      {"backgroundColor", [&](GameObject* g) { return cam(g)->backgroundColor().b; }},
      {"cullingMask", [&](GameObject* g) { return static_cast<float>(cam(g)->cullingMask()); }},
      {"depth", [&](GameObject* g) { return cam(g)->depth(); }},
      {"depthTexture", [&](GameObject* g) { return f(cam(g)->depthTexture()); }},
      {"light color", [&](GameObject* g) { return light(g)->color().g; }},
      {"intensity", [&](GameObject* g) { return light(g)->intensity(); }},
      {"shadows", [&](GameObject* g) { return f(light(g)->shadows()); }},
      {"shadowStrength", [&](GameObject* g) { return light(g)->shadowStrength(); }},
      {"duration", [&](GameObject* g) { return ps(g)->duration; }},
      {"loop", [&](GameObject* g) { return f(ps(g)->loop); }},
      {"playOnAwake", [&](GameObject* g) { return f(ps(g)->playOnAwake); }},
      {"startLifetime", [&](GameObject* g) { return ps(g)->startLifetime.min + 10 * ps(g)->startLifetime.max; }},
      {"startSpeed", [&](GameObject* g) { return ps(g)->startSpeed.min + 10 * ps(g)->startSpeed.max; }},
      {"startSize", [&](GameObject* g) { return ps(g)->startSize.constant(); }},
      {"startColor", [&](GameObject* g) { return ps(g)->startColor.a; }},
      {"gravityModifier", [&](GameObject* g) { return ps(g)->gravityModifier; }},
      {"maxParticles", [&](GameObject* g) { return static_cast<float>(ps(g)->maxParticles); }},
      {"simulationSpace", [&](GameObject* g) { return static_cast<float>(ps(g)->simulationSpace); }},
      {"rateOverTime", [&](GameObject* g) { return ps(g)->rateOverTime; }},
      {"bursts",
       [&](GameObject* g) {
         // The second burst gives 1 + 5 = 6. The size is checked first, so a short list yields -1
         // instead of being read past its end.
         return ps(g)->bursts.size() == 2 ? ps(g)->bursts[1].time + ps(g)->bursts[1].count : -1.0f;
       }},
      {"shape", [&](GameObject* g) { return static_cast<float>(ps(g)->shape); }},
      {"angle", [&](GameObject* g) { return ps(g)->angle; }},
      {"radius", [&](GameObject* g) { return ps(g)->radius; }},
      {"colorOverLifetime",
       [&](GameObject* g) {
         // The last key gives 1 + 0 = 1, its time plus its faded alpha; a list of any other length
         // gives -1.
         return ps(g)->colorOverLifetime.size() == 2
                    ? ps(g)->colorOverLifetime[1].time + ps(g)->colorOverLifetime[1].color.a
                    : -1.0f;
       }},
      {"sizeOverLifetimeStart", [&](GameObject* g) { return ps(g)->sizeOverLifetimeStart; }},
      {"sizeOverLifetimeEnd", [&](GameObject* g) { return ps(g)->sizeOverLifetimeEnd; }},
      {"texture", [&](GameObject* g) { return f(ps(g)->texture == Resources::Load<Texture>("Textures/Bark")); }},
  };
  // EXPECT lets the loop go on, so one run reports all the fields that differ. It has to come
  // before the calls to materials() below: once a renderer has made its own copies, its shared
  // list may no longer hold bark and water.
  for (const auto& [field, get] : cases) {
    const float expected = get(root);
    EXPECT_FLOAT_EQ(get(copy), expected) << field;
  }
  // The copy's own material copies still work after a read (they are sized to the read list).
  ASSERT_EQ(mr(copy)->materials().size(), 2u);
  // Looks at the second slot, since copying only the first material would leave this one shared.
  EXPECT_NE(mr(copy)->materials()[1], water);
  EXPECT_EQ(water->color().a, 0.6f) << "the shared material is left alone";
  // The template's own renderer, read straight from the file, hands out copies too.
  MeshRenderer* read = prefab->GetComponent<MeshRenderer>();
  // The template never went through Instantiate, so this covers a renderer whose material list was
  // filled by the reader alone.
  ASSERT_TRUE(read->material());
  EXPECT_NE(read->material(), bark.get());
  // Asking for the first material must not shorten the list; both slots are still there.
  EXPECT_EQ(read->materials().size(), 2u);
}
