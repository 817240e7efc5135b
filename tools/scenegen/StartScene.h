#pragma once

namespace scenegen {

struct Kit;

// The scene the game starts in: the game root and daylight, the chain of maps from Map0, the
// player's beaver with its camera rig, and the economy's scene-wide parts. Written after every
// template it names.
void WriteStartScene(Kit& kit);

}  // namespace scenegen
