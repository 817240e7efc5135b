#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Scene;
class Prefab;
class Sprite;
class Texture;
}  // namespace engine

namespace scenegen {

// Where generated assets go, and the bookkeeping of a run: files written and failures.
class SceneOutput {
 public:
  explicit SceneOutput(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {}

  // A fresh scene that does not play, to build a template in.
  std::unique_ptr<engine::Scene> NewScene(const std::string& name) const;
  // Writes the roots as the template at a resource path ("Prefabs/GameRoot"). instances marks
  // objects written as instances of other templates.
  bool Write(const std::string& path, const std::vector<const engine::GameObject*>& roots,
             const std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>& instances = {});
  // Every root of a scene, in order.
  bool WriteScene(
      const std::string& path, const engine::Scene& scene,
      const std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>& instances = {});
  bool WriteText(const std::string& path, const std::string& text);
  // A PNG at a resource path, made from a coverage function over [-1, 1]^2 (positive inside),
  // then loaded back as a sprite so scenes can refer to it by path.
  std::shared_ptr<engine::Sprite> Sprite(const std::string& path, int size,
                                         const std::function<float(float u, float v)>& inside,
                                         engine::Color colour = engine::Color::White());
  // A PNG painted pixel by pixel (row 0 at the bottom), loaded back as a sprite.
  std::shared_ptr<engine::Sprite> Picture(const std::string& path, int width, int height,
                                          const std::function<engine::Color(int x, int y)>& paint);
  // The same, loaded back as a texture for materials and particles.
  std::shared_ptr<engine::Texture> Texture(const std::string& path, int width, int height,
                                           const std::function<engine::Color(int x, int y)>& paint);

  // A one-root template built by build, written at path and loaded back so other files can name it.
  std::shared_ptr<engine::Prefab> Template(const std::string& path,
                                           const std::function<void(engine::GameObject&)>& build);
  // A material written as "Materials/<name>" and loaded back (builders get theirs from Paints).
  std::shared_ptr<engine::Material> Material(const std::string& name, const engine::Material& material);
  // A made mesh written as "Meshes/<name>" (generated ones under "Meshes/Maps/...") and loaded back.
  std::shared_ptr<engine::Mesh> Mesh(const std::string& name, const engine::Mesh& mesh);
  // A problem that fails the run; writing goes on so that every problem shows at once.
  void Fail(const std::string& message);

  int failures() const { return _failures; }
  int written() const { return _written; }

 private:
  std::string File(const std::string& path, const char* extension) const;
  bool WritePng(const std::string& path, int width, int height,
                const std::function<engine::Color(int x, int y)>& paint);
  template <class Asset>
  std::shared_ptr<Asset> LoadBack(const std::string& path, const char* kind);

  std::string _assetsDir;
  int _failures = 0;
  int _written = 0;
};

}  // namespace scenegen
