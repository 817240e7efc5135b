#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// How the walkable surface is found in a map's triangles, in world units and degrees.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;  // highest step walked up
  float agentSlope = 45.0f;
  float cellSize = 0.25f;  // horizontal sampling
  float cellHeight = 0.2f;

  template <class F>
  void JsonFields(F& f) {
    f("agentRadius", agentRadius);
    f("agentHeight", agentHeight);
    f("agentClimb", agentClimb);
    f("agentSlope", agentSlope);
    f("cellSize", cellSize);
    f("cellHeight", cellHeight);
  }
};

// A navigation mesh built from triangles. A triangle (a, b, c) faces up, and can be walked on,
// when Cross(b - a, c - a) points up (within agentSlope).
class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Builds the mesh, or returns null and says why in error.
  static std::unique_ptr<NavMeshData> Build(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                                            const NavMeshBuildSettings& settings, std::string& error);

  int polygonCount() const;
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  const NavMeshBuildSettings& settings() const { return _settings; }

  struct Native;
  Native& native() const { return *_native; }

 private:
  NavMeshData();
  std::unique_ptr<Native> _native;
  NavMeshBuildSettings _settings;
};

}  // namespace engine
