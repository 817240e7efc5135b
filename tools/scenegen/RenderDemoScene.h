#pragma once

namespace scenegen {

struct Kit;

// Scenes/RenderDemo: a small island that shows what the renderer and the input do: faceted
// terrain, trees, rocks, a dam of logs, a flowing river, the effects the game uses (dust, fire,
// geyser, hearts, splash, sparks) and a beaver the joystick walks about, the camera after it.
void WriteRenderDemoScene(Kit& kit);

}  // namespace scenegen
