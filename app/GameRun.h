#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace damworks {

// One run of the game: the engine with every system (a window unless headless), the root
// manager from its template, then the first scene. A demo scene, which holds no game, runs
// without the root manager.
class GameRun {
 public:
  static constexpr const char* START_SCENE = "Scenes/Start";
  static constexpr const char* UI_DEMO_SCENE = "Scenes/UiDemo";
  static constexpr const char* RENDER_DEMO_SCENE = "Scenes/RenderDemo";

  explicit GameRun(const AppOptions& options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // False (logged) when the window, the root manager or the scene cannot be had.
  bool Boot();
  engine::Engine& engine() { return *_engine; }
  // Runs until quit, or until options.seconds of game time. Returns the exit code.
  int Loop();

 private:
  AppOptions _options;
  std::unique_ptr<engine::Engine> _engine;
};

// The game, as the command line asked: headless, in a window, or offscreen for a screenshot.
int RunGame(const AppOptions& options);

}  // namespace damworks
