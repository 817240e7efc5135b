#pragma once

namespace engine {
class Scene;
}

namespace scenegen {

class SceneOutput;
class UiBuilder;

// The kit's configuration and the root manager template with the settings screen.
void WriteKitScenes(SceneOutput& output, const UiBuilder& ui);

// What every playable scene holds: the game, its stores, the save, the menus and the HUD.
void BuildGameRoot(engine::Scene& scene, const UiBuilder& ui);
// The main camera and the sun.
void BuildDaylight(engine::Scene& scene);

}  // namespace scenegen
