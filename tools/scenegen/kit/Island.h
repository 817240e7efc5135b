#pragma once

#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
}

namespace scenegen {

struct Kit;
struct MapPlan;

// Where an island's river runs: across it along x, this wide, its bed this deep.
constexpr float RIVER_WIDTH = 10.0f;
constexpr float RIVER_BED = -2.5f;
constexpr float FORD_WIDTH = 10.0f;  // the sandbar to the map before, and the gap in the shore for it

// The land of a plan under root, as "Land": the sea tile, the beach, two banks either side of the
// river, its bed and water, the ford back to the map before, the shore walls and the corner hills.
engine::GameObject* BuildIsland(Kit& kit, engine::GameObject& root, const MapPlan& plan, Instances& instances);

}  // namespace scenegen
