#pragma once

// Internal to engine/nav: only its .cpp files include this, so Detour stays out of public headers.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

struct NavMeshData::Native {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  float boundsMin[3] = {};
  float boundsMax[3] = {};
  int polygons = 0;

  ~Native() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

inline const float* Floats(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace engine
