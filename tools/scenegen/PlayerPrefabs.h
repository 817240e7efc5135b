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

struct Kit;
class UiBuilder;

// The player's beaver with its skins and effects, a river piece, a grotto and a floating crate.
void WritePlayerPrefabs(Kit& kit);

}  // namespace scenegen
