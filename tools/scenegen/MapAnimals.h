#pragma once

#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace scenegen {

struct MapPlan;

// The map's creatures: friends near the dam on every map, enemies of the biome from the second
// map on, each with its spawn point, on the walkable land away from the river and the sites.
// Call after the breakables are placed, so the creatures keep clear of them.
void PlaceAnimals(engine::GameObject& root, const MapPlan& plan, Instances& instances);

// Releases a companion beaver in front of the lodge when its last site is built.
void AddCompanionSpawner(engine::GameObject& village, engine::GameObject& lodge);

}  // namespace scenegen
