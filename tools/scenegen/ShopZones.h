#pragma once

#include "engine/core/Vector3.h"
#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
}

namespace scenegen {

struct Kit;
struct MapPlan;

// The two shop kiosks: a pad the beaver walks onto, a booth and a sign facing the camera.
void WriteShopZonePrefabs(Kit& kit);

// A map's shops beside its dam, on either side of the respawn point so that arriving opens
// nothing: an upgrade zone on every map offering the next level up the table, and a power zone
// from the second map on, where the first powers are offered.
void PlaceShopZones(engine::GameObject& map, const MapPlan& plan, Instances& instances);

// Whether a spot of the map is kept clear for a shop zone.
bool NearShopZone(const MapPlan& plan, engine::Vector3 at);

}  // namespace scenegen
