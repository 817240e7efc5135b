/*
 * Checks routines and delayed calls against the engine's clock. The host component owns the
 * routines, and tests step whole frames and look at counters or a log. A step with no length given
 * lasts 0.02 s, so expected results follow from frame counts: 25 frames are 0.5 s. The time scale
 * is changed through static calls on Time, so waits in game time and in real time can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  // Calls f once after delay seconds, in game or real time.
  void Later(float delay, std::function<void()> f, bool realTime) { StartRoutine(Wait(delay, std::move(f), realTime)); }

  // The callback is taken by value and so lives in the coroutine's own frame. A reference to a
  // caller's temporary would be dangling once the wait is over.
  static Routine Wait(float delay, std::function<void()> f, bool realTime) {
    if (realTime) {
      co_await WaitForSecondsRealtime{delay};
    } else {
      co_await WaitForSeconds{delay};
    }
    f();
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before host, because members are initialised in order and the next line already
  // creates an object.
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Counts once on starting and once more per frame, without end. The counter is held by reference
// and must outlive the routine.
Routine CountFrames(int& frames) {
  while (true) {
    ++frames;
    co_await NextFrame{};
  }
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await WaitForSeconds{0.1f};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  // The child begins at once and the parent stays suspended here until it ends.
  co_await Child(log);
  log.push_back("parent end");
}

}  // namespace

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  bool gameFired = false, realFired = false;
  host->Later(
      0.5f, [&] { gameFired = true; }, false);
  host->Later(
      0.5f, [&] { realFired = true; }, true);
  Time::SetTimeScale(0.0f);
  engine.StepFrames(24);  // 0.48 s of real time
  EXPECT_FALSE(realFired);
  engine.StepFrames(1);  // 0.5 s
  EXPECT_TRUE(realFired);
  // 10 s of real time pass while game time stands still at 0.
  engine.StepFrames(500);
  EXPECT_FALSE(gameFired);
  EXPECT_EQ(Time::GameTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // The game wait still needs its whole 0.5 s: 24 frames are too few and the 25th fires it.
  engine.StepFrames(24);
  EXPECT_FALSE(gameFired);
  engine.StepFrames(1);
  EXPECT_TRUE(gameFired);
}

TEST_F(RoutineTest, NoPhysicsStepsAtTimeScaleZero) {
  const long before = Time::FixedStepCount();
  Time::SetTimeScale(0.0f);
  engine.StepFrames(10);
  EXPECT_EQ(Time::FixedStepCount(), before);
  Time::SetTimeScale(1.0f);
  engine.StepFrames(10);
  EXPECT_EQ(Time::FixedStepCount(), before + 10);
  // Ten frames at half speed give 0.1 s of game time and so 5 steps, on top of the 10 made at full
  // speed.
  Time::SetTimeScale(0.5f);
  engine.StepFrames(10);
  EXPECT_EQ(Time::FixedStepCount(), before + 15);
}

TEST_F(RoutineTest, RoutineRunsToFirstWaitAtOnceAndThenOncePerFrame) {
  int frames = 0;
  host->StartRoutine(CountFrames(frames));
  EXPECT_EQ(frames, 1);
  engine.StepFrames(3);
  EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, RoutinesLiveWithTheirOwner) {
  int frames = 0;
  host->StartRoutine(CountFrames(frames));
  host->SetEnabled(false);  // merely disabled: keeps running
  engine.StepFrames(2);
  EXPECT_EQ(frames, 3);
  host->SetEnabled(true);
  // Switching the object back on does not revive the routine, so the count stays at 3.
  host->gameObject()->SetActive(false);  // inactive: stopped for good
  host->gameObject()->SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(frames, 3);

  host->StartRoutine(CountFrames(frames));
  // The new routine adds 1 on starting and 1 in the last frame, which takes the count from 3 to 5.
  Destroy(host->gameObject());  // one more frame, then gone
  engine.StepFrames(3);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(engine.routines().Count(), 0);
}

TEST_F(RoutineTest, StopByHandle) {
  int frames = 0;
  const RoutineId id = host->StartRoutine(CountFrames(frames));
  EXPECT_TRUE(engine.routines().IsRunning(id));
  host->StopRoutine(id);
  engine.StepFrames(2);
  EXPECT_EQ(frames, 1);
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
  std::vector<std::string> log;
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // 5 frames cover the child's 0.1 s, and the parent goes on in the same frame in which the child
  // ends.
  engine.StepFrames(5);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, RepeatingCallsCancelledByName) {
  int ticks = 0, other = 0;
  host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++ticks; });
  host->InvokeRepeating("Other", 0.1f, 0.1f, [&] { ++other; });
  engine.StepFrames(25);  // 0.5 s
  // The first tick comes at 0.1 s and the fifth at 0.5 s.
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(host->IsInvoking("Tick"));
  host->CancelInvoke("Tick");
  EXPECT_FALSE(host->IsInvoking("Tick"));
  engine.StepFrames(25);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(other, 10);
}

TEST_F(RoutineTest, DelayedCallFiresOnceAfterItsDelay) {
  int calls = 0;
  host->Invoke("Once", 0.3f, [&] { ++calls; });
  // 14 frames are 0.28 s, and the next one reaches 0.3 s.
  engine.StepFrames(14);
  EXPECT_EQ(calls, 0);
  engine.StepFrames(1);
  EXPECT_EQ(calls, 1);
  engine.StepFrames(50);
  EXPECT_EQ(calls, 1);
}

TEST(EngineRun, RunsForGameSecondsEvenAtTimeScaleZero) {
  Engine engine;
  Time::SetTimeScale(0.0f);
  // Game time does not move during this call, so the final total of 1 s comes from the second call
  // alone.
  engine.RunForGameSeconds(1.0f);  // bounded: does not hang
  Time::SetTimeScale(1.0f);
  engine.RunForGameSeconds(1.0f);
  EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-4f);
}
