#pragma once

#include <string>

#include "src/levels/MenumapScript.h"

namespace engine {
class GameObject;
}

namespace Vantor {
class MenuGame;
}

namespace scenegen {

struct Kit;
struct MapPlan;
class UiBuilder;

// The world map's markers and the default chain's picture, painted from the map plans. Written
// before the templates that carry markers.
void WriteMapMarkers(Kit& kit);

// The fixed map's picture shows the default chain only.
bool OffTheFixedMap(const MapPlan& plan);

// A marker on the world map for an entity: marker is a name of WriteMapMarkers' templates
// ("Beaver", "Dam", "Lodge", "Pad", "Animal", "Shop"). cameraMapOnly for entities the fixed
// map's picture does not cover.
void AddMapMarker(engine::GameObject& entity, const std::string& marker, Vantor::MenumapScript::EntityType type,
                  float scale = 1.0f, bool cameraMapOnly = false);

struct WorldMaps {
  Vantor::MenumapScript* fixed = nullptr;
  Vantor::MenumapScript* camera = nullptr;
};

// Both variants' panels on the menu canvas, closed by the HUD's buttons; the camera map's camera
// rig goes under rigParent, in the world.
WorldMaps BuildWorldMaps(engine::GameObject& canvas, engine::GameObject& rigParent, Vantor::MenuGame& hud,
                         const UiBuilder& ui);

}  // namespace scenegen
