#include "app/GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/Autoplay.h"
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
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/VtBootstrapper.h"

namespace damworks {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Headless runs and screenshots step fixed frames; a window steps real time.
constexpr float HEADLESS_FRAME_SECONDS = 0.02f;
constexpr int PAUSED_WAIT_MILLISECONDS = 100;
}  // namespace

GameRun::GameRun(const AppOptions& options)
    : _options(options), _windowed(!options.headless) {}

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
  const bool sound = _windowed && _options.screenshot.empty();
  e.AddSystem(std::make_unique<engine::AudioSystem>(sound ? engine::AudioSystem::Output::Device
                                                          : engine::AudioSystem::Output::None));
  if (!_windowed) {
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

int GameRun::Loop() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::Engine& e = *_engine;
  engine::RenderSystem* render = e.GetSystem<engine::RenderSystem>();
  const bool screenshot = !_options.screenshot.empty();
  // A screenshot is taken after --seconds (1 by default); only its frame is drawn.
  const double end = _options.seconds ? static_cast<double>(*_options.seconds) : (screenshot ? 1.0 : -1.0);
  const bool realTime = _windowed && !screenshot;
  if (screenshot) render->SetDrawing(false);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_stop && !e.QuitRequested()) {
    const double now = engine::Time::GameTimeDouble();
    if (end >= 0.0 && now >= end - 1e-4) break;
    if (screenshot && now + HEADLESS_FRAME_SECONDS >= end - 1e-4) render->SetDrawing(true);
    if (realTime && e.paused()) {
      // In the background nothing runs; the window's events still wake us to resume.
      render->window()->WaitForEvents(PAUSED_WAIT_MILLISECONDS);
      last = Clock::now();
      continue;
    }
    float dt = HEADLESS_FRAME_SECONDS;
    if (realTime) {
      const auto tick = Clock::now();
      dt = std::chrono::duration<float>(tick - last).count();
      last = tick;
    }
    e.Frame(dt);
  }
  int code = 0;
  if (screenshot) code = engine::Screenshot::Save(_options.screenshot) ? 0 : 1;
  e.Quit();
  std::printf("run ended after %.2f s of game time, %ld frames\n", engine::Time::GameTimeDouble(),
              engine::Time::FrameCount());
  return code;
}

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
