#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"

namespace engine {

// Identifies a started routine or delayed call so that it can be stopped. 0 is none.
using RoutineId = unsigned long;

// Runs routines and delayed calls for their owners. The frame loop ticks it; owners stop their own.
// An owner is identified by a key (its address) and watched through its Lifetime.
class RoutineScheduler {
 public:
  enum class Phase { AfterUpdate, AfterFixedStep };

  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the running engine.
  static RoutineScheduler& Current();

  // Runs the routine up to its first wait; returns 0 if it already finished.
  RoutineId Start(const void* owner, Lifetime* ownerLifetime, Routine routine);
  // A call after delay seconds (game time, or real time when unscaled), repeated every
  // repeatRate seconds when repeatRate > 0. A name lets CancelInvoke find it.
  RoutineId Invoke(const void* owner, Lifetime* ownerLifetime, std::string name, float delay, float repeatRate,
                   std::function<void()> call, bool unscaled = false);

  void Stop(RoutineId id);
  // Routines and delayed calls of the owner.
  void StopAll(const void* owner);
  // Routines only; delayed calls go on.
  void StopRoutines(const void* owner);
  void CancelInvoke(const void* owner, std::string_view name);
  void CancelAllInvokes(const void* owner);
  bool IsInvoking(const void* owner, std::string_view name) const;
  bool IsRunning(RoutineId id) const;
  int Count() const;

  void Tick(Phase phase);
  void Clear();

 private:
  struct Task;
  bool Advance(Task& task, Phase phase);
  template <class Predicate>
  void StopWhere(Predicate matches);
  void Compact();

  std::vector<Task*> _tasks;
  std::vector<Task*> _finished;  // reused so that finishing tasks does not allocate
  RoutineId _nextId = 1;
  int _ticking = 0;
  bool _dirty = false;
  RoutineScheduler* _previous;
};

}  // namespace engine
