#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// A template read from a scene file: its objects live in a scene that does not play and are only
// copied from (engine::Instantiate(*prefab->Root(), ...)). Loaded with Resources::Load<Prefab>(path).
class Prefab {
 public:
  explicit Prefab(std::string path) : _path(std::move(path)), _scene(_path, false) {}
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  // The loader of scene files: reads and builds the file, or logs why it cannot and gives null.
  static std::shared_ptr<Prefab> LoadFile(const AssetFile& file);

  const std::string& path() const { return _path; }
  Scene& scene() { return _scene; }
  const Scene& scene() const { return _scene; }
  // The first object of the file (a prefab has one; a scene may have several).
  GameObject* Root() const { return _scene.rootCount() > 0 ? _scene.GetRoot(0) : nullptr; }
  template <class T>
  T* GetComponent() const {
    GameObject* root = Root();
    return root ? root->GetComponent<T>() : nullptr;
  }

 private:
  std::string _path;
  Scene _scene;
};

}  // namespace engine
