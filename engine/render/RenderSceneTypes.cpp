#include "engine/render/RenderSceneTypes.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/services/JsonDocument.h"

namespace engine {

namespace {

constexpr const char* LOG = "render";

// Logs the failure itself, so callers just return null. On failure text is left as it was.
bool ReadText(const AssetFile& file, std::string& text) {
  // Binary mode hands the bytes over unchanged, without line-ending translation on platforms that
  // do it.
  std::ifstream in(file.file, std::ios::binary);
  if (!in) {
    Log::Error(LOG, "cannot read " + file.file);
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Resources finds assets by file, so each built-in primitive has a one-line descriptor under
// assets/Meshes/ ({"primitive": "Box"}). The loader hands out the shared primitive itself, so
// renderers that load it and code that uses Mesh::Box() draw the same mesh. Any other mesh file
// is a made mesh (MeshFile).
std::shared_ptr<Mesh> LoadMesh(const AssetFile& file) {
  static const std::vector<std::pair<std::string, const std::shared_ptr<Mesh>& (*)()>> PRIMITIVES = {
      {"Box", &Mesh::Box},         {"Sphere", &Mesh::Sphere}, {"Cylinder", &Mesh::Cylinder}, {"Cone", &Mesh::Cone},
      {"Capsule", &Mesh::Capsule}, {"Plane", &Mesh::Plane},   {"Quad", &Mesh::Quad}};
  std::string text, error;
  if (!ReadText(file, text)) return nullptr;
  JsonDocument document;
  if (!document.Parse(text, error)) {
    Log::Error(LOG, file.file + ": " + error);
    return nullptr;
  }
  const JsonView root = document.Root();
  if (root.Member("primitive").IsMissing()) {
    auto mesh = MeshFile::Read(root, file.file, error);
    if (!mesh) Log::Error(LOG, error);
    return mesh;
  }
  std::string primitive;
  if (root.Size() != 1 || !root.Member("primitive").GetString(primitive)) {
    Log::Error(LOG, file.file + ": a primitive's mesh file is {\"primitive\": name}, found " + root.Describe());
    return nullptr;
  }
  for (const auto& [name, get] : PRIMITIVES) {
    if (name == primitive) return get();
  }
  Log::Error(LOG, file.file + ": \"" + primitive +
                      "\" is not a primitive (Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad)");
  return nullptr;
}

// MaterialFile does the parsing and fills error when it fails; this adds the file reading and the
// logging. A null result is passed on to the caller.
std::shared_ptr<Material> LoadMaterial(const AssetFile& file) {
  std::string text, error;
  if (!ReadText(file, text)) return nullptr;
  auto material = MaterialFile::Read(text, file.file, error);
  if (!material) Log::Error(LOG, error);
  return material;
}

}  // namespace

// Each class describes its fields beside its code. They go straight into the members: files are
// read into templates that never play, and these components keep no derived state that a setter
// would refresh (the renderer sizes its own-copy flags to the materials when it needs them).
void RegisterRenderSceneTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<Light>();
  ComponentRegistry::Register<Atmosphere>();
  ComponentRegistry::Register<ParticleSystem>();

  EnumNames<ShadowCasting>::Register(
      {{"Off", ShadowCasting::Off}, {"On", ShadowCasting::On}, {"ShadowsOnly", ShadowCasting::ShadowsOnly}});
  EnumNames<CameraClear>::Register({{"Skybox", CameraClear::Skybox},
                                    {"SolidColor", CameraClear::SolidColor},
                                    {"DepthOnly", CameraClear::DepthOnly},
                                    {"Nothing", CameraClear::Nothing}});
  EnumNames<ParticleShape>::Register({{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
  EnumNames<ParticleSpace>::Register({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});

  Resources::RegisterLoader<Mesh>({".json"}, LoadMesh);
  Resources::RegisterLoader<Material>({".json"}, LoadMaterial);
  Resources::RegisterLoader<Texture>({".png"}, [](const AssetFile& file) { return Texture::Load(file.file); });
}

}  // namespace engine
