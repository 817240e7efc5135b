#include "app/GameRun.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "engine/assets/Prefab.h"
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
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/services/WebRequests.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/VtBootstrapper.h"
#include "src/game/Game.h"
#include "src/services/RequestManager.h"

namespace damworks {

namespace {

// What a first scene holds. The game's components expect the game's root; a scene without it
// that brings its own camera (a demo) runs on the engine alone, without the kit's managers or
// the saved game. A template with neither (a map, a prefab) would fail on its first use.
enum class SceneKind { Game, StandAlone, NotAScene };

SceneKind KindOf(const std::string& scene) {
  const std::shared_ptr<engine::Prefab> file = engine::Resources::Load<engine::Prefab>(scene);
  if (!file) return SceneKind::Game;  // the loader reports it
  std::vector<engine::GameObject*> roots;
  file->scene().GetRootGameObjects(roots);
  bool camera = false;
  for (const engine::GameObject* root : roots) {
    if (root->GetComponentInChildren<Vantor::Game>(true)) return SceneKind::Game;
    camera = camera || root->GetComponentInChildren<engine::Camera>(true);
  }
  return camera ? SceneKind::StandAlone : SceneKind::NotAScene;
}

}  // namespace

GameRun::GameRun(const AppOptions& options) : _options(options) {}

// Defined here, where Engine is a complete type; the header merely forward-declares it, and
// unique_ptr needs the full type to delete it.
GameRun::~GameRun() = default;

bool GameRun::Boot() {
  // --seed repeats a run exactly; without it each installation gets its own draws (A/B sample too).
  if (_options.seed) {
    engine::Random::InitState(*_options.seed);
  } else {
    engine::Random::InitFromEntropy();
  }
  _engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *_engine;
  e.AddSystem(std::make_unique<engine::Resources>());
  e.AddSystem(std::make_unique<engine::KeyValueStoreSystem>(engine::DataDirectory::Resolve(_options.dataDir)));
  e.AddSystem(std::make_unique<engine::WebRequests>());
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
  Vantor::Quillon::RequestManager::OverrideBaseUrl(_options.analyticsUrl);
  const std::string scene = _options.scene.empty() ? START_SCENE : _options.scene;
  const SceneKind kind = KindOf(scene);
  if (kind == SceneKind::NotAScene) {
    engine::Log::Error(
        "app", "the scene " + scene + " has no game to play and no camera to show (a map or a prefab is not a scene)");
    return false;
  }
  if (kind == SceneKind::Game && !Vantor::Quillon::VtBootstrapper::ExecuteVtManager()) return false;
  if (!engine::SceneReader::LoadScene(scene)) {
    engine::Log::Error("app", "the scene " + scene + " cannot be loaded");
    return false;
  }
  return true;
}

int GameRun::Loop() { return RunFrames(*_engine, _options); }

int RunGame(const AppOptions& options) {
  GameRun run(options);
  if (!run.Boot()) return 1;
  return run.Loop();
}

}  // namespace damworks
