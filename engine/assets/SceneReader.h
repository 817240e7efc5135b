#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefab;

// Reads scene files. A file is {"objects": [object, ...]}; an object is
//   {"name": "Tree", "tag": "Breakable", "layer": "Water" or 4, "active": false,
//    "transform": {"position": [x, y, z], "rotation": [Euler degrees], "scale": [x, y, z]},
//    "components": [{"type": "Breakable", "enabled": false, "fields": {"health": 5}}],
//    "children": [object, ...]}
// or an instance of another template, with the same members plus its overrides:
//   {"prefab": "Prefabs/Tree", "name": "Tree (2)", "transform": {...},
//    "overrides": [{"object": "Model", "type": "Breakable", "fields": {"health": 8}}]}
// ("object" is a path inside the instance; empty or absent for its root). Every member is
// optional except a component's type. Anything the reader does not know (a type, a field, a
// value, a reference) refuses the whole file with its name and the object's path.
class SceneReader {
 public:
  // path is the template's resource path; messages name the file as path + ".json".
  static std::shared_ptr<Prefab> Read(std::string_view text, const std::string& path, std::string& error);
  // Replaces the active scene with the objects of the file at a resource path; their creation
  // steps then run in execution order. A file that cannot be read leaves the world as it was.
  static bool LoadScene(std::string_view path);
};

}  // namespace engine
