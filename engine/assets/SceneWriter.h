#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Prefab;

// Writes objects as a scene file that SceneReader reads back: for generators and tests.
// Every component must be registered (ComponentRegistry); references must point inside what is
// written, assets must have been loaded by path.
class SceneWriter {
 public:
  // The object is written as an instance of the template: its own name, tag, layer, active flag
  // and placement, and only the component fields that differ from the template's. Its inside
  // must keep the template's shape (same objects, same components).
  void MarkInstance(const GameObject& object, std::shared_ptr<Prefab> prefab);

  // False with a message when something cannot be written.
  bool Write(const std::vector<const GameObject*>& roots, std::string& text, std::string& error) const;
  bool WriteFile(const std::vector<const GameObject*>& roots, const std::string& file, std::string& error) const;

 private:
  std::map<const GameObject*, std::shared_ptr<Prefab>> _instances;
};

}  // namespace engine
