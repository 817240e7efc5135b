#pragma once

#include <memory>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/World.h"

namespace engine {

// The frame loop. One frame: input, physics steps from an accumulator (each: physics updates,
// the physics world, contacts, routines waiting for the step), frame updates, routines and delayed
// calls, late updates, drawing, end-of-frame destruction. Creating an Engine resets the clocks;
// one runs at a time.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Running();

  World& world() { return *_world; }
  RoutineScheduler& routines() { return _routines; }

  // The engine owns its systems; their hooks run in priority order.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    InsertSystem(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : _systems) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Runs one frame that took realDeltaSeconds of real time.
  void Frame(float realDeltaSeconds);
  // The headless driver: exactly frames frames of frameSeconds each.
  void StepFrames(int frames, float frameSeconds = 0.02f);
  // Steps frames of frameSeconds until gameSeconds of game time have passed (or quit is asked).
  void RunForGameSeconds(float gameSeconds, float frameSeconds = 0.02f);

  // The application went to the background (true) or came back (false).
  void SetPaused(bool paused);
  bool paused() const { return _paused; }
  // Delivers quit to every component and system, then destroys every object. Runs once.
  void Quit();
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

 private:
  void InsertSystem(std::unique_ptr<EngineSystem> system);
  void FixedStep();

  RoutineScheduler _routines;
  std::unique_ptr<World> _world;
  std::vector<std::unique_ptr<EngineSystem>> _systems;
  Engine* _previous;
  bool _paused = false;
  bool _quit = false;
  bool _quitRequested = false;
};

}  // namespace engine
