/*
 * Pins down how events treat their subscribers and how the random generator treats its bounds and
 * seed. The event tests log calls in order and compare the whole log, so a skipped, repeated or
 * misplaced call shows up. They cover changes made to the subscriber list during a raise, the end
 * of a handler's owner, and copying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Event, RaisesInSubscriptionOrder) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerUnsubscribingItselfMidRaise) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead and captured by reference, because the id exists only once Subscribe has
  // returned. The handler reads it later, during the raise.
  Event<>::Id self = 0;
  e.Subscribe([&] { calls.push_back("first"); });
  self = e.Subscribe([&] {
    calls.push_back("once");
    e.Unsubscribe(self);
  });
  e.Subscribe([&] { calls.push_back("last"); });
  e.Raise();
  e.Raise();
  // "last" follows "once" in the first raise, so removing the current handler must not make the
  // loop skip the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last", "first", "last"}));
}

TEST(Event, HandlersAddedOrRemovedDuringARaise) {
  Event<> e;
  std::vector<std::string> calls;
  Event<>::Id later = 0;
  e.Subscribe([&] {
    calls.push_back("adder");
    // The log holds one entry only in the first raise, so just one handler is added; in the second
    // raise it already holds two.
    if (calls.size() == 1) e.Subscribe([&] { calls.push_back("added"); });
    // This runs in both raises, so the second call passes an id that is already gone and must be
    // harmless.
    e.Unsubscribe(later);
  });
  later = e.Subscribe([&] { calls.push_back("removed"); });
  e.Raise();  // the new handler waits for the next raise; the removed one is not called
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST(Event, OwnedHandlerSkippedOnceOwnerDies) {
  Event<> e;
  int calls = 0;
  Lifetime* owner = Lifetime::Create(&calls);
  e.Subscribe(owner, [&] { ++calls; });
  e.Raise();
  owner->End();
  e.Raise();
  EXPECT_EQ(calls, 1);
  // After a raise that follows the owner's end, the dead handler no longer counts as a subscriber.
  EXPECT_TRUE(e.Empty());
}

TEST(Event, CopyHasNoSubscribers) {
  Event<> e;
  e.Subscribe([] {});
  Event<> copy(e);
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(e.Count(), 1);
}

// The upper bound is exclusive for integers, so Range(0, 3) gives 0, 1 or 2, while the float
// checks admit both ends.
TEST(Random, RangesAndSeeding) {
  Random::InitState(42);
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    const float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  const uint32_t a = Random::NextUInt();
  Random::InitState(7);
  EXPECT_EQ(Random::NextUInt(), a);
}
