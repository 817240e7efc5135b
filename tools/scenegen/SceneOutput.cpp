/*
 * Turns scenes, materials, meshes and pixel functions into files under _assetsDir and hands assets
 * back as loaded from what was just written. Text assets pass through WriteText, images through
 * WritePng, and scenes and templates share Write. Paths are relative to that folder and carry no
 * extension, so one path serves both for writing and for loading. A failed write gives false or
 * null and adds to _failures, a finished one adds to _written, and the caller decides whether to
 * go on.
 */
#include "tools/scenegen/SceneOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneWriter.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"

namespace scenegen {

// The caller owns the scene, and nothing reaches the disk until it is passed to WriteScene.
std::unique_ptr<engine::Scene> SceneOutput::NewScene(const std::string& name) const {
  return std::make_unique<engine::Scene>(name, false);
}

// The extension includes its dot: "Scenes/RenderDemo" with ".json" gives "Scenes/RenderDemo.json"
// under the assets folder.
std::string SceneOutput::File(const std::string& path, const char* extension) const {
  return _assetsDir + "/" + path + extension;
}

bool SceneOutput::Write(
    const std::string& path, const std::vector<const engine::GameObject*>& roots,
    const std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>& instances) {
  engine::SceneWriter writer;
  // Instances have to be marked before WriteFile runs, as the writer learns of their prefabs only
  // here.
  for (const auto& [object, prefab] : instances) writer.MarkInstance(*object, prefab);
  const std::string file = File(path, ".json");
  // Existing folders are fine. This overload throws if a folder cannot be made, so that case does
  // not pass through _failures.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::string error;
  if (!writer.WriteFile(roots, file, error)) {
    std::fprintf(stderr, "scenegen: %s: %s\n", path.c_str(), error.c_str());
    ++_failures;
    return false;
  }
  ++_written;
  return true;
}

bool SceneOutput::WriteScene(
    const std::string& path, const engine::Scene& scene,
    const std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>& instances) {
  std::vector<const engine::GameObject*> roots;
  // Hands over every root in scene order.
  for (int i = 0; i < scene.rootCount(); ++i) roots.push_back(scene.GetRoot(i));
  return Write(path, roots, instances);
}

bool SceneOutput::WriteText(const std::string& path, const std::string& text) {
  const std::string file = File(path, ".json");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // Binary mode keeps line ends as plain newlines on every platform, so the same text gives the
  // same bytes.
  std::ofstream out(file, std::ios::binary);
  out << text << '\n';
  // Also catches a file that could not be opened: the stream stays in its failed state and the
  // output above does nothing.
  if (!out) {
    std::fprintf(stderr, "scenegen: cannot write %s\n", file.c_str());
    ++_failures;
    return false;
  }
  ++_written;
  return true;
}

// The shape function gets coordinates from -1 to 1 and returns a signed distance in those units,
// positive inside the shape.
std::shared_ptr<engine::Sprite> SceneOutput::Sprite(const std::string& path, int size,
                                                    const std::function<float(float, float)>& inside,
                                                    engine::Color colour) {
  return Picture(path, size, size, [&](int x, int y) {
    // Takes the middle of each pixel, which keeps the picture symmetric: with size 4 the columns
    // fall at -0.75, -0.25, 0.25 and 0.75.
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
    // Coverage anti-aliased over about a pixel.
    const float a = std::clamp(inside(u, v) * static_cast<float>(size) * 0.5f + 0.5f, 0.0f, 1.0f);
    // The colour is kept even where alpha is 0, so filtering at the edge does not mix in a dark
    // fringe.
    return engine::Color{colour.r, colour.g, colour.b, a * colour.a};
  });
}

// The paint function must return channels within 0..1, since converting a float outside the range
// of a byte is undefined.
bool SceneOutput::WritePng(const std::string& path, int width, int height,
                           const std::function<engine::Color(int x, int y)>& paint) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Color c = paint(x, y);
      // Four bytes a pixel, row after row: x = 3, y = 2 in a picture 64 wide starts at (128 + 3) *
      // 4 = 524. Widening before multiplying keeps large pictures from overflowing int.
      uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // The cast cuts off the fraction: 0.5 becomes 127, and only a full 1.0 reaches 255.
      p[0] = static_cast<uint8_t>(c.r * 255.0f);
      p[1] = static_cast<uint8_t>(c.g * 255.0f);
      p[2] = static_cast<uint8_t>(c.b * 255.0f);
      p[3] = static_cast<uint8_t>(c.a * 255.0f);
    }
  }
  const std::string file = File(path, ".png");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  if (!engine::Screenshot::WritePng(file, rgba, width, height)) {
    ++_failures;
    return false;
  }
  ++_written;
  return true;
}

// Called after a successful write, so the file is already in _written; a failed load then adds to
// _failures as well and returns null. The kind serves only for the message.
template <class Asset>
std::shared_ptr<Asset> SceneOutput::LoadBack(const std::string& path, const char* kind) {
  std::shared_ptr<Asset> asset = engine::Resources::Load<Asset>(path);
  if (!asset) Fail(path + " was written but cannot be loaded as a " + kind);
  return asset;
}

// Writes the same PNG as Texture does; only the type it is loaded as differs.
std::shared_ptr<engine::Sprite> SceneOutput::Picture(const std::string& path, int width, int height,
                                                     const std::function<engine::Color(int x, int y)>& paint) {
  if (!WritePng(path, width, height, paint)) return nullptr;
  return LoadBack<engine::Sprite>(path, "sprite");
}

std::shared_ptr<engine::Texture> SceneOutput::Texture(const std::string& path, int width, int height,
                                                      const std::function<engine::Color(int x, int y)>& paint) {
  if (!WritePng(path, width, height, paint)) return nullptr;
  return LoadBack<engine::Texture>(path, "texture");
}

std::shared_ptr<engine::Material> SceneOutput::Material(const std::string& name, const engine::Material& material) {
  const std::string path = "Materials/" + name;
  std::string text, error;
  // Converted to text in memory first, so a material that cannot be expressed leaves no file
  // behind.
  if (!engine::MaterialFile::Write(material, text, error)) {
    std::fprintf(stderr, "scenegen: %s: %s\n", path.c_str(), error.c_str());
    ++_failures;
    return nullptr;
  }
  if (!WriteText(path, text)) return nullptr;
  return engine::Resources::Load<engine::Material>(path);
}

std::shared_ptr<engine::Mesh> SceneOutput::Mesh(const std::string& name, const engine::Mesh& mesh) {
  const std::string path = "Meshes/" + name;
  std::string text, error;
  if (!engine::MeshFile::Write(mesh, text, error)) {
    std::fprintf(stderr, "scenegen: %s: %s\n", path.c_str(), error.c_str());
    ++_failures;
    return nullptr;
  }
  if (!WriteText(path, text)) return nullptr;
  // What is returned is a separate mesh read from the file, so later changes to the argument do
  // not show in it.
  auto loaded = engine::Resources::Load<engine::Mesh>(path);
  if (!loaded) {
    std::fprintf(stderr, "scenegen: %s was written but cannot be loaded as a mesh\n", path.c_str());
    ++_failures;
  }
  return loaded;
}

// The build callback fills a temporary scene that is destroyed on return, so it must not keep
// pointers to the objects it makes. Only the file and the loaded prefab remain.
std::shared_ptr<engine::Prefab> SceneOutput::Template(const std::string& path,
                                                      const std::function<void(engine::GameObject&)>& build) {
  auto scene = NewScene(path);
  // Names the root after the last part of the path: "A/B/Tree" gives "Tree". Without a slash,
  // rfind returns npos, and adding 1 wraps to 0, so the whole path is used.
  engine::GameObject* root = engine::GameObject::CreateIn(*scene, path.substr(path.rfind('/') + 1));
  build(*root);
  if (!Write(path, {root})) return nullptr;
  auto prefab = engine::Resources::Load<engine::Prefab>(path);
  if (!prefab) Fail(path + " was written but does not load");
  return prefab;
}

// Reports and counts but does not stop the run; callers still choose what to return.
void SceneOutput::Fail(const std::string& message) {
  std::fprintf(stderr, "scenegen: %s\n", message.c_str());
  ++_failures;
}

}  // namespace scenegen
