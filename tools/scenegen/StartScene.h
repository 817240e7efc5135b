#pragma once

namespace scenegen {

class SceneOutput;
class UiBuilder;

// The scene the game starts in: the game root and daylight, the chain of maps from Map0, the
// player's beaver with its camera rig, and the economy's scene-wide parts. Written after every
// template it names.
void WriteStartScene(SceneOutput& output, const UiBuilder& ui);

}  // namespace scenegen
