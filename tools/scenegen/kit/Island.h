#pragma once

#include <string>

#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
}

namespace scenegen {

struct Kit;
struct MapPlan;
class Terrain;

// Where an island's river runs: across it along x, its water this wide (its banks and bed are the
// terrain's).
constexpr float RIVER_WIDTH = 10.0f;
constexpr float SEA_LEVEL = -1.5f;   // the sea tile's surface
constexpr float FORD_WIDTH = 10.0f;  // the sandbar to the map before, and the gap in the shore for it

// The land of a plan under root, as "Land": the sea tile, the terrain's ground (drawn and walked
// on) and sea floor, written as meshes under Meshes/<meshFolder>/, the river's water, the ford back
// to the map before and the shore walls.
engine::GameObject* BuildIsland(Kit& kit, engine::GameObject& root, const MapPlan& plan, const Terrain& terrain,
                                const std::string& meshFolder, Instances& instances);

}  // namespace scenegen
