/*
 * Resumes coroutines and makes delayed calls once their waits are over. Both kinds are
 * heap-allocated tasks in one list, which Tick walks through Advance; Step does the resuming for
 * coroutines. Stopping a task only sets its flag, and Compact deletes flagged tasks when no tick
 * or cleanup is under way. That lets a routine or call stop any task, itself included, from inside
 * its own run.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Held by raw pointer, so a task stays put while _tasks grows. It must not be copied: the
// destructor destroys the coroutine frame, and two copies would destroy it twice.
struct RoutineScheduler::Task {
  RoutineId id;
  const void* owner;
  LifetimeWatch ownerLife;
  Routine::Handle routine;  // empty for a delayed call
  // Delayed call.
  std::string name;
  std::function<void()> call;
  double due = 0.0;
  float repeatRate = 0.0f;
  bool unscaled = false;
  bool stopped = false;

  ~Task() {
    if (routine) routine.destroy();
  }
};

namespace {
RoutineScheduler* g_current = nullptr;

// Waits are given in float seconds and clocks sum float frame lengths: forgive rounding so that
// 5 frames of 0.02 s finish a 0.1 s wait.
constexpr double TIME_TOLERANCE = 1e-5;

void DestroyChildren(Routine::Handle h) {
  // A routine's frame owns the child it awaits.
  RoutineWait& w = h.promise().wait;
  if (w.kind == RoutineWait::Kind::Child && w.child) {
    auto child = Routine::Handle::from_address(w.child.address());
    // Goes down to the innermost child first, while the frames that hold the handles still exist.
    DestroyChildren(child);
    child.destroy();
    w.child = {};
  }
}

// Whether the wait of h (or of the innermost child it awaits) is over; resumes what can resume.
// Returns true when h has finished.
bool Step(Routine::Handle h, RoutineScheduler::Phase phase) {
  RoutineWait& w = h.promise().wait;
  bool ready = false;
  if (w.kind == RoutineWait::Kind::Child) {
    auto child = Routine::Handle::from_address(w.child.address());
    // Only the innermost routine has a wait of its own to test. When it finishes, its parent
    // resumes in the same tick, so a whole chain can unwind at once.
    if (!Step(child, phase)) return false;
    child.destroy();
    w.child = {};
    ready = true;
  } else if (phase == RoutineScheduler::Phase::AfterFixedStep) {
    // For this kind, frame is compared with the count of physics steps, not of frames.
    ready = w.kind == RoutineWait::Kind::FixedStep && Time::FixedStepCount() > w.frame;
  } else if (w.kind != RoutineWait::Kind::FixedStep && Time::FrameCount() > w.frame) {
    switch (w.kind) {
      case RoutineWait::Kind::Frame: ready = true; break;
      case RoutineWait::Kind::GameTime: ready = Time::GameTimeDouble() + TIME_TOLERANCE >= w.until; break;
      case RoutineWait::Kind::RealTime: ready = Time::RealTimeDouble() + TIME_TOLERANCE >= w.until; break;
      case RoutineWait::Kind::Until: ready = w.condition && w.condition(); break;
      default: break;
    }
  }
  if (!ready) return false;
  // Cleared before the resume, because the routine may store its next wait in this same object
  // while it runs.
  w.condition = nullptr;
  h.resume();
  return h.done();
}
}  // namespace

// Schedulers stack through _previous, so they must be destroyed in the reverse order of their
// creation.
RoutineScheduler::RoutineScheduler() : _previous(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
  // Runs while g_current still points here, so destructors inside coroutine frames that ask for
  // Current get this scheduler.
  Clear();
  g_current = _previous;
}

RoutineScheduler& RoutineScheduler::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

RoutineId RoutineScheduler::Start(const void* owner, Lifetime* ownerLifetime, Routine routine) {
  if (!routine.Valid()) return 0;
  Routine::Handle h = routine.Release();
  h.promise().wait.frame = Time::FrameCount();
  h.resume();
  if (h.done()) {
    // The routine never became a task, so its frame has to be freed here.
    h.destroy();
    return 0;
  }
  auto* task = new Task{_nextId++, owner, LifetimeWatch{ownerLifetime}, h};
  _tasks.push_back(task);
  return task->id;
}

RoutineId RoutineScheduler::Invoke(const void* owner, Lifetime* ownerLifetime, std::string name, float delay,
                                   float repeatRate, std::function<void()> call, bool unscaled) {
  auto* task = new Task{_nextId++, owner, LifetimeWatch{ownerLifetime}, {}};
  task->name = std::move(name);
  task->call = std::move(call);
  task->unscaled = unscaled;
  task->repeatRate = repeatRate;
  // Even a delay of 0 waits for an AfterUpdate tick; the call is never made from inside Invoke.
  task->due = (unscaled ? Time::RealTimeDouble() : Time::GameTimeDouble()) + delay;
  _tasks.push_back(task);
  return task->id;
}

template <class Predicate>
void RoutineScheduler::StopWhere(Predicate matches) {
  for (Task* t : _tasks) {
    if (!t->stopped && matches(*t)) {
      t->stopped = true;
      _dirty = true;
    }
  }
  Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
  StopWhere([id](const Task& t) { return t.id == id; });
}

void RoutineScheduler::StopAll(const void* owner) {
  StopWhere([owner](const Task& t) { return t.owner == owner; });
}

void RoutineScheduler::StopRoutines(const void* owner) {
  StopWhere([owner](const Task& t) { return t.owner == owner && t.routine; });
}

void RoutineScheduler::CancelInvoke(const void* owner, std::string_view name) {
  StopWhere([owner, name](const Task& t) { return t.owner == owner && !t.routine && t.name == name; });
}

void RoutineScheduler::CancelAllInvokes(const void* owner) {
  StopWhere([owner](const Task& t) { return t.owner == owner && !t.routine; });
}

bool RoutineScheduler::IsInvoking(const void* owner, std::string_view name) const {
  for (const Task* t : _tasks) {
    if (t->owner == owner && !t->routine && t->name == name && !t->stopped) return true;
  }
  return false;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Task* t : _tasks) {
    if (t->id == id) return !t->stopped;
  }
  return false;
}

int RoutineScheduler::Count() const {
  int n = 0;
  for (const Task* t : _tasks) n += t->stopped ? 0 : 1;
  return n;
}

bool RoutineScheduler::Advance(Task& task, Phase phase) {
  if (task.routine) return Step(task.routine, phase);
  if (phase != Phase::AfterUpdate) return false;
  const double now = task.unscaled ? Time::RealTimeDouble() : Time::GameTimeDouble();
  if (now + TIME_TOLERANCE < task.due) return false;
  if (task.repeatRate > 0.0f) {
    // Counts on from due rather than now, so lateness does not add up: with a rate of 0.5, a call
    // due at 1.0 and made at 1.2 is next due at 1.5.
    task.due += task.repeatRate;
    // After a longer gap the missed calls are dropped: due 1.5 seen at 2.3 would give 2.0, already
    // past, so the next is 2.8.
    if (task.due + TIME_TOLERANCE <= now) task.due = now + task.repeatRate;
    task.call();
    return false;
  }
  task.call();
  return true;
}

void RoutineScheduler::Tick(Phase phase) {
  ++_ticking;
  // Tasks started during this tick wait for the next one.
  const size_t n = _tasks.size();
  for (size_t i = 0; i < n; ++i) {
    // Fetched by index each time, since a running task may add others and make the vector
    // reallocate.
    Task* t = _tasks[i];
    if (t->stopped) continue;
    // Checked before Advance, so nothing runs for an owner that has died.
    if (!t->ownerLife.Alive()) {
      t->stopped = true;
      _dirty = true;
      continue;
    }
    if (Advance(*t, phase)) {
      t->stopped = true;
      _dirty = true;
    }
  }
  --_ticking;
  Compact();
}

void RoutineScheduler::Compact() {
  if (_ticking > 0 || !_dirty) return;
  _finished.clear();
  std::erase_if(_tasks, [this](Task* t) {
    if (!t->stopped) return false;
    _finished.push_back(t);
    return true;
  });
  // Reset before the deletions, so that a stop made by one of them sets it again and is noticed
  // below.
  _dirty = false;
  // Destroying a coroutine frame may run destructors that stop other routines: hold off compaction.
  ++_ticking;
  for (size_t i = 0; i < _finished.size(); ++i) {
    Task* t = _finished[i];
    // The task's destructor destroys only the outermost frame, so awaited children go first.
    if (t->routine) DestroyChildren(t->routine);
    delete t;
  }
  _finished.clear();
  --_ticking;
  if (_dirty) Compact();
}

// During a tick this only marks the tasks; they are deleted when the tick ends.
void RoutineScheduler::Clear() {
  for (Task* t : _tasks) t->stopped = true;
  _dirty = true;
  Compact();
}

}  // namespace engine
