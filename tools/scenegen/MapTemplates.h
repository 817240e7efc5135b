#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "tools/scenegen/kit/Parts.h"
#include "tools/scenegen/kit/Terrain.h"

namespace engine {
class GameObject;
}
namespace Vantor {
class DamController;
class MultiConstruction;
}  // namespace Vantor

namespace scenegen {

struct Kit;
struct MapPlan;

// The map templates "Maps/<Biome>/MapN", one per plan of data/maps/, after the economy's and the
// player's templates. A map is its island, its dam, then one builder per concern below; a new
// per-map element is one more builder called from the map writer, reading its plan's members.
void WriteMapTemplates(Kit& kit);

// A plan's ground, kept level where its dam, lodges, grottos, pads and paths stand.
Terrain MapTerrain(const Kit& kit, const MapPlan& plan);
// Stands what the map builders placed at ground level (breakables, decoration, animals, the
// village, grottos, kiosks, the ford's jam) on the terrain.
void SettleOnGround(const Terrain& terrain, engine::GameObject& root);

// The lodges of a plan beside the dam's bank, under root.
std::vector<engine::Ref<Vantor::MultiConstruction>> BuildLodges(Kit& kit, engine::GameObject& root, const MapPlan& plan,
                                                                Instances& instances);
// The plan's breakables scattered where nothing else stands; a plan that does not fit fails the run.
void BuildBreakables(Kit& kit, engine::GameObject& root, const MapPlan& plan, Instances& instances);

}  // namespace scenegen
