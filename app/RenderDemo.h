#pragma once

#include "app/AppOptions.h"

namespace damworks {

// Builds a small island in the running engine's active scene to show what the renderer and the
// input do: flat-shaded terrain, trees, rocks, a dam, scrolling water, a beaver steered by a
// drag anywhere on the screen (or the arrow keys / WASD), and the effects the game uses (dust,
// fire, geyser, hearts, splash, sparks). Needs a GestureSystem for steering.
void BuildRenderDemo();

// `damworks --render-demo`: the island in a window in real time, or with --screenshot FILE
// offscreen in fixed 0.02 s frames until --seconds of game time (1 by default), writing the last
// frame. Returns the process exit code.
int RunRenderDemo(const AppOptions& options);

}  // namespace damworks
