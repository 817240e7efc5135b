#pragma once

#include "engine/core/Vector3.h"
#include "tools/scenegen/kit/Parts.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace Vantor {
class Cam;
class MenuGame;
class Player;
class PlayerDatas;
class UiJoystick;
}  // namespace Vantor

namespace scenegen {

class UiBuilder;

// What makes a scene playable, shared by the start scene and the test islands.

// The upgrade table.
Vantor::PlayerDatas* BuildLevelTable(engine::Scene& scene);
// The camera rig placed for a beaver starting at start, carrying the scene's main camera (its
// first root, from BuildDaylight). Build it before the beaver: the beaver's creation puts the rig
// behind it.
Vantor::Cam* AddCameraRig(engine::Scene& scene, engine::Vector3 start);
// The rig, then the player's beaver from its template at start with the carried stack's table.
engine::GameObject* AddPlayerBeaver(engine::Scene& scene, Instances& instances, engine::Vector3 start);
// The economy's scene-wide parts: the table of looks, the unlock offer, the effects' owner and
// the upgrade table.
void AddEconomy(engine::Scene& scene, Instances& instances);
// The game root, the player and the HUD's joystick and power buttons, all at once.
void AddPlayerControls(engine::Scene& scene, const UiBuilder& ui);
void AddJoystick(Vantor::MenuGame& hud, const UiBuilder& ui);
// The joystick's area stretched over parent, under its other children, with its ring and knob.
Vantor::UiJoystick* BuildJoystick(engine::Transform* parent, const UiBuilder& ui);
void BindPowerButtons(Vantor::MenuGame& hud, Vantor::Player& player);

}  // namespace scenegen
