#include "app/FrameLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/services/WebRequests.h"

namespace damworks {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr float FIXED_FRAME_SECONDS = 0.02f;
constexpr int PAUSED_WAIT_MILLISECONDS = 100;

// One run's state, stepped a frame at a time by whichever loop drives it.
class FrameRun {
 public:
  FrameRun(engine::Engine& e, const AppOptions& options)
      : _engine(e),
        _options(options),
        _render(e.GetSystem<engine::RenderSystem>()),
        _web(e.GetSystem<engine::WebRequests>()),
        _screenshot(!options.screenshot.empty()),
        _end(options.seconds ? static_cast<double>(*options.seconds) : (_screenshot ? 1.0 : -1.0)),
        _realTime(!options.headless && !_screenshot && _render && _render->window()),
        _last(Clock::now()) {
    if (_screenshot) _render->SetDrawing(false);
  }

  bool realTime() const { return _realTime; }

  // Runs one frame; false once the run is over.
  bool Step() {
    if (g_stop || _engine.QuitRequested()) return false;
    const double now = engine::Time::GameTimeDouble();
    if (_end >= 0.0 && now >= _end - 1e-4) return false;
    if (_screenshot && now + FIXED_FRAME_SECONDS >= _end - 1e-4) _render->SetDrawing(true);
    if (_realTime && _engine.paused()) {
      // In the background nothing runs but the web transfers (the report sent at the pause); the
      // window's events still wake us to resume.
      _render->window()->WaitForEvents(PAUSED_WAIT_MILLISECONDS);
      if (_web) _web->Poll();
      _last = Clock::now();
      return true;
    }
    float dt = FIXED_FRAME_SECONDS;
    if (_realTime) {
      const auto tick = Clock::now();
      dt = std::chrono::duration<float>(tick - _last).count();
      _last = tick;
    }
    _engine.Frame(dt);
    return true;
  }

  // Writes the screenshot if one was asked for and quits the engine. Returns the exit code.
  int Finish() {
    int code = 0;
    if (_screenshot) {
      if (engine::Screenshot::Save(_options.screenshot)) {
        std::printf("screenshot after %.2f s of game time written to %s\n", engine::Time::GameTimeDouble(),
                    _options.screenshot.c_str());
      } else {
        code = 1;
      }
    }
    _engine.Quit();
    std::printf("run ended after %.2f s of game time, %ld frames\n", engine::Time::GameTimeDouble(),
                engine::Time::FrameCount());
    std::fflush(stdout);
    return code;
  }

 private:
  using Clock = std::chrono::steady_clock;
  engine::Engine& _engine;
  AppOptions _options;
  engine::RenderSystem* _render;
  engine::WebRequests* _web;
  bool _screenshot;
  double _end;
  bool _realTime;
  Clock::time_point _last;
};

#ifdef __EMSCRIPTEN__
void StepInBrowser(void* run) {
  auto* frames = static_cast<FrameRun*>(run);
  if (frames->Step()) return;
  emscripten_cancel_main_loop();
  const int code = frames->Finish();
  delete frames;
  emscripten_force_exit(code);
}
#endif

}  // namespace

int RunFrames(engine::Engine& e, const AppOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto run = std::make_unique<FrameRun>(e, options);
#ifdef __EMSCRIPTEN__
  // A page must hand each frame back to the browser; headless runs (under node) have no page.
  // The call never returns and the stack below it is reused, so the run lives on the heap.
  if (run->realTime()) emscripten_set_main_loop_arg(&StepInBrowser, run.release(), 0, 1);
#endif
  while (run->Step()) {}
  return run->Finish();
}

}  // namespace damworks
