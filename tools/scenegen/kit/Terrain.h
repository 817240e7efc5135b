#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "tools/scenegen/kit/Content.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace scenegen {

// A rectangle of ground kept level and clear of hills: a dam's sites, a lodge, a path.
struct LevelPlace {
  float x0, z0, x1, z1;
};

// The ground of one map's tile: land at y = 0 with swells and hills away from the level places,
// banks sloping into the river's bed, a beach running down into the sea, sandbars to the
// neighbouring maps. Heights are sampled once on a grid whose lines follow the banks and the
// fords; what is drawn, what is walked on and where props stand all come from that grid.
class Terrain {
 public:
  Terrain(const TerrainRule& rule, const MapPlan& plan, std::vector<LevelPlace> level);

  // The drawn ground's height at (x, z), between the grid's corners as its triangles run.
  float GroundAt(float x, float z) const;
  // The faceted ground with its colours from the plan's palette: the part walked on (the island
  // and the sandbars) and the sea floor around it, only seen.
  struct Meshes {
    std::shared_ptr<engine::Mesh> ground, seaFloor;
  };
  Meshes BuildMeshes() const;
  // Stands each child of group on the ground under it (its lowest point near the foot, so
  // nothing floats on a slope).
  void SettleChildren(engine::GameObject& group) const;
  void Settle(engine::GameObject& object) const;

 private:
  struct Hill {
    float x, z, height, radius;
  };
  float ShapeAt(float x, float z) const;
  engine::Color ColourAt(engine::Vector3 corner) const;
  // 0 on a level place, the river's banks or the beach; 1 from margin away.
  float Openness(float x, float z, float margin) const;
  float InlandOf(float x, float z) const;  // from the island's edge, negative out at sea
  float ShoreWave(float x, float z, float phase) const;
  float BeachWidthAt(float x, float z) const;
  float BeachOutAt(float x, float z) const;

  TerrainRule _rule;
  MapPlan _plan;
  std::vector<LevelPlace> _level;
  std::vector<Hill> _hills;
  std::vector<float> _xs, _zs;
  std::vector<float> _heights;  // _xs.size() by _zs.size(), row by row along z
};

}  // namespace scenegen
