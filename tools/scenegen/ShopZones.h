#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace scenegen {

class SceneOutput;
class UiBuilder;
struct MapPlan;

// The two shop kiosks: a pad the beaver walks onto, a booth and a sign facing the camera.
void WriteShopZonePrefabs(SceneOutput& output, const UiBuilder& ui);

// A map's shops beside its dam, away from the respawn point so that arriving opens nothing: an
// upgrade zone on every map offering the next level up the table, and a power zone from the
// second map on, where the first powers are offered.
void PlaceShopZones(engine::GameObject& map, const MapPlan& plan,
                    std::vector<std::pair<const engine::GameObject*, std::shared_ptr<engine::Prefab>>>& instances);

// Whether a spot of the map is kept clear for a shop zone.
bool NearShopZone(const MapPlan& plan, engine::Vector3 at);

}  // namespace scenegen
