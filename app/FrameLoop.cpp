#include "app/FrameLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>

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
}  // namespace

int RunFrames(engine::Engine& e, const AppOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::RenderSystem* render = e.GetSystem<engine::RenderSystem>();
  engine::WebRequests* web = e.GetSystem<engine::WebRequests>();
  const bool screenshot = !options.screenshot.empty();
  const double end = options.seconds ? static_cast<double>(*options.seconds) : (screenshot ? 1.0 : -1.0);
  const bool realTime = !options.headless && !screenshot && render && render->window();
  if (screenshot) render->SetDrawing(false);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_stop && !e.QuitRequested()) {
    const double now = engine::Time::GameTimeDouble();
    if (end >= 0.0 && now >= end - 1e-4) break;
    if (screenshot && now + FIXED_FRAME_SECONDS >= end - 1e-4) render->SetDrawing(true);
    if (realTime && e.paused()) {
      // In the background nothing runs but the web transfers (the report sent at the pause); the
      // window's events still wake us to resume.
      render->window()->WaitForEvents(PAUSED_WAIT_MILLISECONDS);
      if (web) web->Poll();
      last = Clock::now();
      continue;
    }
    float dt = FIXED_FRAME_SECONDS;
    if (realTime) {
      const auto tick = Clock::now();
      dt = std::chrono::duration<float>(tick - last).count();
      last = tick;
    }
    e.Frame(dt);
  }
  if (!screenshot) return 0;
  if (!engine::Screenshot::Save(options.screenshot)) return 1;
  std::printf("screenshot after %.2f s of game time written to %s\n", engine::Time::GameTimeDouble(),
              options.screenshot.c_str());
  return 0;
}

}  // namespace damworks
