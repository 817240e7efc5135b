#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// An ordered set of root objects. A playing scene runs its components; a scene that does not play
// holds templates (prefabs, map templates) that are only copied from.
class Scene {
 public:
  explicit Scene(std::string name, bool plays = true);
  // Frees every object of a scene that does not play; a playing scene is emptied by the World.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  bool plays() const { return _plays; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* GetRoot(int index) const;
  void GetRootGameObjects(std::vector<GameObject*>& out) const;
  // The first root with this name.
  GameObject* FindRoot(const std::string& name) const;

  // Moves an object and its descendants into another scene (they keep their hierarchy).
  static void MoveHierarchy(GameObject& object, Scene& to);

 private:
  friend class Transform;
  friend class GameObject;
  friend class World;

  std::string _name;
  bool _plays;
  std::vector<Transform*> _roots;
};

}  // namespace engine
