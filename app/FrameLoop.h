#pragma once

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace damworks {

// Steps the engine until quit, SIGINT/SIGTERM, or --seconds of game time, then quits it. A window
// steps real time and sleeps while the game is in the background; headless runs and screenshots
// step fixed 0.02 s frames. With --screenshot (after 1 s by default) only the last frame is drawn
// and it is written to the PNG. Returns the exit code.
// In a browser page the page's animation frames drive the loop instead: this returns only by
// ending the program once the run is over.
int RunFrames(engine::Engine& engine, const AppOptions& options);

}  // namespace damworks
