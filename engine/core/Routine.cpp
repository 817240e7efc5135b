/*
 * Records what a routine waits for when it reaches a co_await. Each awaiter fills the RoutineWait
 * in the coroutine's promise, and whatever resumes the routine later reads it from there.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame loop goes on.
  try {
    // Rethrowing the exception in flight lets the handlers below tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine", std::string("routine ended by an exception: ") + e.what());
  } catch (...) { Log::Error("routine", "routine ended by an unknown exception"); }
}

bool Routine::await_suspend(Handle parent) {
  Handle child = Release();
  // Runs the child at once; if it finishes without waiting, returning false lets the parent go on
  // without losing a frame.
  child.resume();
  if (child.done()) {
    child.destroy();
    return false;
  }
  RoutineWait& w = parent.promise().wait;
  w.kind = RoutineWait::Kind::Child;
  w.child = child;
  w.frame = Time::FrameCount();
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::GameTime;
  // Inside a physics step this clock reads the fixed time.
  w.until = Time::GameTimeDouble() + seconds;
  w.frame = Time::FrameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::RealTime;
  w.until = Time::RealTimeDouble() + seconds;
  w.frame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Frame;
  w.frame = Time::FrameCount();
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::FixedStep;
  // Counted in steps, not frames, since one frame may run several.
  w.frame = Time::FixedStepCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineWait& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  // Moves the condition out of the awaiter, hence no const here.
  w.condition = std::move(condition);
  w.frame = Time::FrameCount();
}

}  // namespace engine
