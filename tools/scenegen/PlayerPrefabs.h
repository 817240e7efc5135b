#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Scene;
}
namespace Vantor {
class MenuGame;
class Player;
class PlayerDatas;
}  // namespace Vantor

namespace scenegen {

class SceneOutput;
class UiBuilder;

// Where the camera rig starts, from the beaver: high enough behind it to see a good part of the
// island on a tall phone screen.
inline constexpr engine::Vector3 PLAYER_RIG_OFFSET{0.0f, 19.0f, -16.0f};

// Parts every playable island needs: the level table, the joystick in the HUD, the power buttons.
Vantor::PlayerDatas* BuildLevelTable(engine::Scene& scene);
// The game root, the player and the HUD's joystick and power buttons, all at once.
void AddPlayerControls(engine::Scene& scene, const UiBuilder& ui);
void AddJoystick(Vantor::MenuGame& hud, const UiBuilder& ui);
void BindPowerButtons(Vantor::MenuGame& hud, Vantor::Player& player);

// The player's beaver with its skins and effects, a river piece, a grotto, a floating crate,
// and the test island "Scenes/PlayerIsland" where all of them can be seen and played.
void WritePlayerScenes(SceneOutput& output, const UiBuilder& ui);

}  // namespace scenegen
