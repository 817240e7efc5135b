#include "app/GameRun.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/VtBootstrapper.h"

namespace damworks {


GameRun::GameRun(const AppOptions& options)
    : _options(options) {}

GameRun::~GameRun() = default;

bool GameRun::Boot() {
  if (_options.seed) engine::Random::InitState(*_options.seed);
  _engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *_engine;
  e.AddSystem(std::make_unique<engine::Resources>());
  e.AddSystem(std::make_unique<engine::KeyValueStoreSystem>(engine::DataDirectory::Resolve(_options.dataDir)));
  e.AddSystem(std::make_unique<engine::InputSystem>());
  e.AddSystem(std::make_unique<engine::GestureSystem>());
  e.AddSystem(std::make_unique<engine::UiSystem>());
  e.AddSystem(std::make_unique<engine::TweenSystem>());
  e.AddSystem(std::make_unique<engine::PhysicsWorld>());
  e.AddSystem(std::make_unique<engine::NavMesh>());
  const bool sound = !_options.headless && _options.screenshot.empty();
  e.AddSystem(std::make_unique<engine::AudioSystem>(sound ? engine::AudioSystem::Output::Device
                                                          : engine::AudioSystem::Output::None));
  if (_options.headless) {
    // No window or GL context: drawing components still exist as data.
    e.AddSystem(std::make_unique<engine::RenderSystem>());
  } else {
    engine::WindowSettings settings;
    settings.offscreen = !_options.screenshot.empty();
    settings.vsync = _options.screenshot.empty();
    try {
      e.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::Window>(settings)));
    } catch (const std::exception& error) {
      engine::Log::Error("app", std::string("no window: ") + error.what());
      return false;
    }
  }
  if (_options.autoplay) e.AddSystem(std::make_unique<Autoplay>());
  Vantor::RegisterGameComponents();
  if (!Vantor::Quillon::VtBootstrapper::ExecuteVtManager()) return false;
  const std::string scene = _options.scene.empty() ? START_SCENE : _options.scene;
  if (!engine::SceneReader::LoadScene(scene)) {
    engine::Log::Error("app", "the scene " + scene + " cannot be loaded");
    return false;
  }
  return true;
}

int GameRun::Loop() { return RunFrames(*_engine, _options); }

int RunGame(const AppOptions& options) {
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "damworks: --screenshot draws offscreen; it cannot be combined with --headless\n");
    return 2;
  }
  GameRun run(options);
  if (!run.Boot()) return 1;
  return run.Loop();
}

}  // namespace damworks
