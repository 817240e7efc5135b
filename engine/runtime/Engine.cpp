/*
 * Drives the game one frame at a time and keeps the clocks that go with it. Frame advances real
 * and game time, lets FixedStep catch physics up with game time, then runs updates, drawing and
 * destruction over the world and the sorted systems. A quit request only sets a flag that the
 * stepping loops test; Quit does the actual shutdown.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
// Slack so that frame lengths summed in floating point still give whole fixed steps.
constexpr double STEP_TOLERANCE = 1e-5;
// A long frame runs at most this many physics steps; the rest of the backlog is dropped.
constexpr int MAX_STEPS_PER_FRAME = 17;
}  // namespace

// The earlier engine is remembered so the destructor can restore it, which means nested engines
// must die in reverse order. Current() already works while the world is built, but _world is still
// null then.
Engine::Engine() : _previous(g_engine) {
  Time::Reset();
  g_engine = this;
  _world = std::make_unique<World>();
}

// Quit comes first, while world, systems and routines still exist for the callbacks; g_engine is
// restored last so they can still use Current().
Engine::~Engine() {
  Quit();
  _world.reset();
  _systems.clear();
  _routines.Clear();
  g_engine = _previous;
}

Engine& Engine::Current() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}

bool Engine::Running() { return g_engine != nullptr; }

// upper_bound places equal priorities in order of adding: a new 5 in 0, 5, 10 lands after the old
// 5. Hooks must not add systems, as insertion can invalidate the loops that call them.
void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
  const int priority = system->Priority();
  auto at = std::upper_bound(_systems.begin(), _systems.end(), priority,
                             [](int p, const std::unique_ptr<EngineSystem>& s) { return p < s->Priority(); });
  _systems.insert(at, std::move(system));
}

void Engine::FixedStep() {
  Time::s_fixedTime += Time::FIXED_STEP;
  ++Time::s_fixedStepCount;
  Time::s_inFixedStep = true;
  _world->RunStarts();
  _world->RunFixedUpdates();
  for (auto& s : _systems) s->OnFixedStep();
  _routines.Tick(RoutineScheduler::Phase::AfterFixedStep);
  Time::s_inFixedStep = false;
}

void Engine::Frame(float realDeltaSeconds) {
  if (_quit) return;
  const float real = realDeltaSeconds < 0.0f ? 0.0f : realDeltaSeconds;
  Time::s_unscaledDeltaTime = real;
  Time::s_realTime += real;
  Time::s_deltaTime = std::min(real, Time::MAXIMUM_DELTA_TIME) * Time::s_timeScale;
  Time::s_time += Time::s_deltaTime;
  ++Time::s_frameCount;

  for (auto& s : _systems) s->OnFrameBegin();
  _world->RunStarts();

  int steps = 0;
  // With a step of 0.02, fixed time 0.04 and game time 0.09, this runs steps to 0.06 and 0.08 and
  // leaves 0.01 for later frames.
  while (Time::s_fixedTime + Time::FIXED_STEP <= Time::s_time + STEP_TOLERANCE) {
    if (++steps > MAX_STEPS_PER_FRAME) {
      Time::s_fixedTime = Time::s_time;
      break;
    }
    FixedStep();
  }

  // Run again so that components added during the physics steps get Start before their first
  // update.
  _world->RunStarts();
  _world->RunUpdates();
  for (auto& s : _systems) s->OnUpdate();
  _routines.Tick(RoutineScheduler::Phase::AfterUpdate);
  _world->RunLateUpdates();
  for (auto& s : _systems) s->OnLateUpdate();
  for (auto& s : _systems) s->OnRender();
  _world->FlushDestroyed();
  for (auto& s : _systems) s->OnFrameEnd();
}

void Engine::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames && !_quitRequested; ++i) Frame(frameSeconds);
}

void Engine::RunForGameSeconds(float gameSeconds, float frameSeconds) {
  const double end = Time::s_time + gameSeconds - STEP_TOLERANCE;
  // A time scale of 0 (an advert) stops game time; real time still moves, so bound the frames.
  const long frameLimit = static_cast<long>(gameSeconds / frameSeconds) * 100 + 1;
  for (long i = 0; Time::s_time < end && !_quitRequested && i < frameLimit; ++i) Frame(frameSeconds);
}

void Engine::SetPaused(bool paused) {
  if (paused == _paused || _quit) return;
  _paused = paused;
  _world->SendApplicationPause(paused);
  for (auto& s : _systems) s->OnApplicationPause(paused);
}

void Engine::Quit() {
  if (_quit) return;
  // Set before the callbacks, so a nested Quit returns at once.
  _quit = true;
  _world->SendApplicationQuit();
  for (auto& s : _systems) s->OnApplicationQuit();
  _world->DestroyEverything();
}

}  // namespace engine
