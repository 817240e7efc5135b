#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the target
  PathPartial,   // ends at the reachable point closest to the target
  PathInvalid,   // no path
};

// A computed path: its corners from the start to the end, the start included.
class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return _status; }
  const std::vector<Vector3>& corners() const { return _corners; }
  void ClearCorners() {
    _corners.clear();
    _status = NavMeshPathStatus::PathInvalid;
  }

 private:
  friend class NavMesh;
  NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> _corners;
};

}  // namespace engine
