#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Scene;
}
namespace Vantor {
class Cam;
class MenuGame;
class Player;
class PlayerDatas;
}  // namespace Vantor

namespace scenegen {

class SceneOutput;
class UiBuilder;

// Parts every playable island needs: the level table, the joystick in the HUD, the power buttons.
Vantor::PlayerDatas* BuildLevelTable(engine::Scene& scene);
// The camera rig placed for a beaver starting at start, carrying the scene's main camera (its
// first root, from BuildDaylight). Build it before the beaver: the beaver's creation puts the rig
// behind it.
Vantor::Cam* AddCameraRig(engine::Scene& scene, engine::Vector3 start);
// The game root, the player and the HUD's joystick and power buttons, all at once.
void AddPlayerControls(engine::Scene& scene, const UiBuilder& ui);
void AddJoystick(Vantor::MenuGame& hud, const UiBuilder& ui);
void BindPowerButtons(Vantor::MenuGame& hud, Vantor::Player& player);

// The player's beaver with its skins and effects, a river piece, a grotto, a floating crate,
// and the test island "Scenes/PlayerIsland" where all of them can be seen and played.
void WritePlayerScenes(SceneOutput& output, const UiBuilder& ui);

}  // namespace scenegen
