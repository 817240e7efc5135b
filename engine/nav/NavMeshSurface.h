#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class ComponentFields;

// Builds the navigation mesh of the static colliders below it (a map) when first enabled, and
// keeps it loaded while enabled. Triggers and colliders of moving bodies are left out; spheres
// and capsules count as their bounding boxes. Copies share nothing and build their own.
class NavMeshSurface : public Component {
 public:
  NavMeshSurface() = default;
  NavMeshSurface(const NavMeshSurface& other)
      : Component(other), _settings(other._settings), _layerMask(other._layerMask) {}
  static void Describe(ComponentFields<NavMeshSurface>& f);

  const NavMeshBuildSettings& settings() const { return _settings; }
  void SetSettings(const NavMeshBuildSettings& settings) { _settings = settings; }
  uint32_t layerMask() const { return _layerMask; }
  void SetLayerMask(uint32_t mask) { _layerMask = mask; }

  // Builds (again) from the current colliders and loads the result; false, with a logged reason, on failure.
  bool BuildNavMesh();
  const NavMeshData* data() const { return _data.get(); }

  // The static triangles below root in world space, as the build sees them.
  static void CollectTriangles(const GameObject& root, uint32_t layerMask, std::vector<Vector3>& vertices,
                               std::vector<uint32_t>& indices);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavMeshBuildSettings _settings;
  uint32_t _layerMask = 0xFFFFFFFFu;
  std::shared_ptr<NavMeshData> _data;
  int _loadedId = 0;
};

}  // namespace engine
