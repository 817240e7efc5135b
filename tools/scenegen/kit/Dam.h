#pragma once

#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
}
namespace Vantor {
class DamController;
}

namespace scenegen {

struct Kit;
struct MapPlan;

// The dam of a plan across its river, under root: its view, respawn point and transfer ring, and
// one step per planned step. Wood builds walls across the river from the middle outwards; the
// other kinds are piles behind them.
Vantor::DamController* BuildDam(Kit& kit, engine::GameObject& root, const MapPlan& plan, Instances& instances);

}  // namespace scenegen
