/*
 * Steps an engine, to which it adds no systems or scene, in fixed frames until a signal, a quit
 * request or the time limit, then quits it and prints the totals.
 */
#include "app/HeadlessApp.h"

#include <csignal>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace damworks {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
constexpr float FRAME_SECONDS = 0.02f;
}  // namespace

int RunHeadless(const AppOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (options.seed) engine::Random::InitState(*options.seed);

  engine::Engine engine;
  // Negative means no limit. The check below allows 1e-4 s for rounding in the summed steps.
  const double end = options.seconds ? static_cast<double>(*options.seconds) : -1.0;
  while (!g_stop && !engine.QuitRequested()) {
    if (end >= 0.0 && engine::Time::GameTimeDouble() >= end - 1e-4) break;
    engine.Frame(FRAME_SECONDS);
  }
  engine.Quit();
  std::printf("headless run ended after %.2f s of game time, %ld frames\n", engine::Time::GameTimeDouble(),
              engine::Time::FrameCount());
  return 0;
}

}  // namespace damworks
