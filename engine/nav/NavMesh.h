#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class NavMeshData;

struct NavMeshHit {
  Vector3 position;
  float distance = 0.0f;
  bool hit = false;
};

// The navigation meshes loaded in the running engine (one per map, added and removed with it)
// and the queries over them. Add one to the engine at start-up:
// `engine.AddSystem(std::make_unique<NavMesh>())`.
class NavMesh final : public EngineSystem {
 public:
  static constexpr int ALL_AREAS = -1;

  NavMesh();
  ~NavMesh() override;
  // The most recently created navigation still alive (the running engine's), or null.
  static NavMesh* Current();

  // Returns an id for RemoveNavMeshData (0 when there is no navigation system).
  static int AddNavMeshData(std::shared_ptr<NavMeshData> data);
  static void RemoveNavMeshData(int id);

  // The nearest point on any mesh within maxDistance of point.
  static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask = ALL_AREAS);
  // A path between two points. False, with an invalid path, when the start is not on a mesh;
  // otherwise complete, or partial up to the reachable point nearest the target.
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);

  struct Loaded {
    int id;
    std::shared_ptr<NavMeshData> data;
  };
  const std::vector<Loaded>& loaded() const { return _loaded; }
  // The loaded mesh with a polygon nearest to point within the given half extents, or null.
  const Loaded* Nearest(Vector3 point, Vector3 halfExtents, Vector3* nearest, uint64_t* polygon) const;

 private:
  std::vector<Loaded> _loaded;
  int _nextId = 1;
  NavMesh* _previous;
};

}  // namespace engine
