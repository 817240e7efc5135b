#pragma once

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace damworks {

// Steps the engine until quit, SIGINT/SIGTERM, or --seconds of game time. A window steps real
// time and sleeps while the game is in the background; headless runs and screenshots step fixed
// 0.02 s frames. With --screenshot (after 1 s by default) only the last frame is drawn and it is
// written to the PNG. Returns the exit code; the caller quits the engine.
int RunFrames(engine::Engine& engine, const AppOptions& options);

}  // namespace damworks
