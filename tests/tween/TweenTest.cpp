/*
 * Checks the tween engine from single ease curves up to nested sequences. A call on Tweens or
 * Sequence registers an animation that TweenSystem advances with each engine frame, whether or not
 * the returned handle is kept. The tests step the engine by a known time and compare the transform
 * with a value worked out from the ease and the elapsed share. Callbacks, handles and
 * ActiveCount() show whether an animation has ended, and whether it completed or was cut off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Fifty frames make one second.
constexpr float FRAME = 0.02f;

class TweenTest : public ::testing::Test {
 protected:
  // The engine member is declared first and so already exists here. It owns the system, and tweens
  // is a plain pointer to it.
  TweenTest() { tweens = engine.AddSystem(std::make_unique<TweenSystem>()); }
  // Whole frames, then one short frame for the rest.
  void Seconds(float s) {
    // The small addend keeps a quotient such as 14.9999 from being cut to 14 frames. For 0.75 s
    // the result is 37 whole frames and a rest of 0.01 s.
    const int frames = static_cast<int>(s / FRAME + 1e-3f);
    engine.StepFrames(frames, FRAME);
    const float rest = s - static_cast<float>(frames) * FRAME;
    // A smaller rest is float error and would add a frame that moves nothing.
    if (rest > 1e-5f) engine.Frame(rest);
  }
  Transform& NewTransform(const char* name = "obj") { return *GameObject::Create(name)->transform(); }

  Engine engine;
  TweenSystem* tweens;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  // Relies on the order of the enum and stops before Flash, which need not end at 1.
  for (int e = static_cast<int>(Ease::Linear); e < static_cast<int>(Ease::Flash); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(Eases::Evaluate(ease, 0.0f), 0.0f, 1e-4f) << e;
    EXPECT_NEAR(Eases::Evaluate(ease, 1.0f), 1.0f, 1e-4f) << e;
  }
}

TEST(Ease, NamedValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the curve formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic is
  // 1 - 0.125 = 0.875, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      // OutBack with 1.70158 overshoots past 1 before settling.
      {Ease::OutBack, 0.7f, 1.0802f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      // Flash with two legs goes there and back.
      {Ease::Flash, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    // The third argument depends on the curve: for Flash it is the number of legs, for OutBack the
    // overshoot.
    const float parameter = c.ease == Ease::Flash ? 2.0f : Eases::DEFAULT_OVERSHOOT;
    EXPECT_NEAR(Eases::Evaluate(c.ease, c.t, parameter), c.expected, 1e-3f) << static_cast<int>(c.ease);
  }
  // After its second leg Flash is back at 0, unlike the curves in the test above.
  EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-5f);
  EXPECT_EQ(Eases::DEFAULT, Ease::OutQuad);
}

TEST_F(TweenTest, MovesWithTheDefaultEaseAndEndsExactly) {
  Transform& t = NewTransform();
  bool done = false;
  Tween tween = Tweens::Move(t, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { done = true; });
  Seconds(0.5f);
  EXPECT_NEAR(t.position().x, 7.5f, 1e-3f);  // OutQuad at half time
  EXPECT_TRUE(tween.IsActive());
  Seconds(0.5f);
  // Compared exactly: the last step must land on the target itself, without a float remainder.
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  Transform& t = NewTransform();
  Tweens::LocalMoveY(t, 4.0f, 0.4f).SetDelay(0.2f).SetEase(Ease::Linear);
  Seconds(0.1f);
  t.SetLocalPosition({1.0f, 2.0f, 3.0f});  // moved before the tween starts
  // 0.4 s have passed, of which 0.2 s were delay, so the tween is halfway through its 0.4 s. From
  // the new start of 2 towards 4 that is 3. Had the start been read at creation, the result would
  // be 2. The x and z values set meanwhile are left alone.
  Seconds(0.3f);
  ExpectNear(t.localPosition(), {1.0f, 3.0f, 3.0f});
  Seconds(0.2f);
  ExpectNear(t.localPosition(), {1.0f, 4.0f, 3.0f});
}

TEST_F(TweenTest, EndlessYoyoPulseReturnsToItsStart) {
  Transform& t = NewTransform();
  // A loop count of -1 never ends. With Yoyo each pass runs opposite to the one before, so two
  // passes, or 1.5 s, bring the scale back to 1.
  Tweens::Scale(t, 1.2f, 0.75f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Seconds(0.75f);
  ExpectNear(t.localScale(), {1.2f, 1.2f, 1.2f});
  Seconds(0.75f);
  ExpectNear(t.localScale(), {1.0f, 1.0f, 1.0f});
  Seconds(0.36f);
  // The third pass climbs again from 1 towards 1.2, and 0.36 s of its 0.75 s have passed.
  EXPECT_NEAR(t.localScale().x, 1.0f + 0.2f * Eases::Evaluate(Ease::InOutSine, 0.36f / 0.75f), 1e-3f);
}

TEST_F(TweenTest, FiniteYoyoAndRestartLoops) {
  Transform& yoyo = NewTransform();
  Transform& restart = NewTransform();
  int completions = 0;
  // Two Yoyo passes are one way there and one way back, so the tween ends at its start after 1 s
  // and completes once, not once per pass.
  Tweens::MoveX(yoyo, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Tweens::MoveX(restart, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  // Both are 0.1 s into their second pass, a fifth of 0.5 s: the first has come down from 2 to
  // 1.6, the second has climbed from 0 to 0.4.
  Seconds(0.6f);
  EXPECT_NEAR(yoyo.position().x, 1.6f, 1e-3f);     // on its way back
  EXPECT_NEAR(restart.position().x, 0.4f, 1e-3f);  // jumped back and going again
  Seconds(0.4f);
  EXPECT_NEAR(yoyo.position().x, 0.0f, 1e-4f);
  EXPECT_EQ(completions, 1);
  Seconds(0.5f);
  EXPECT_NEAR(restart.position().x, 2.0f, 1e-4f);
  // Extra time after the end must not run the callback again.
  Seconds(1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, IncrementalSpinTurns450DegreesPerSecond) {
  Transform& t = NewTransform();
  t.SetEulerAngles({0.0f, 30.0f, 0.0f});
  // Incremental starts each pass where the last one ended, so the spin goes on without a jump. A
  // turn of 180 degrees in 0.4 s is 450 degrees in one second.
  Tweens::Rotate(t, t.eulerAngles() + Vector3{0.0f, 180.0f, 0.0f}, 0.4f, RotateMode::Fast)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Sum the per-frame turns: each is small, so the shortest difference is the real one.
  float turned = 0.0f;
  float last = t.eulerAngles().y;
  // Fifty frames make 1 s at 9 degrees each, far below the 180 at which the shortest difference
  // would become ambiguous.
  for (int i = 0; i < 50; ++i) {
    engine.Frame(FRAME);
    const float now = t.eulerAngles().y;
    turned += Mathf::DeltaAngle(last, now);
    last = now;
  }
  EXPECT_NEAR(turned, 450.0f, 0.1f);
  // The sum of 480 and the angle read back, about 120, are the same direction, so they are
  // compared by their difference and not as numbers.
  EXPECT_NEAR(Mathf::DeltaAngle(t.eulerAngles().y, 30.0f + 450.0f), 0.0f, 0.1f);
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
  Transform& fast = NewTransform();
  Transform& beyond = NewTransform();
  fast.SetEulerAngles({0.0f, 350.0f, 0.0f});
  beyond.SetEulerAngles({0.0f, 350.0f, 0.0f});
  // From 350 the short way to 10 is 20 degrees forward, so half the time leads to 360, which is
  // the same as 0.
  Tweens::Rotate(fast, {0.0f, 10.0f, 0.0f}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
  // This mode takes the numbers as they stand: from 350 down to 10 is 340 degrees, and half of
  // that leads to 180.
  Tweens::Rotate(beyond, {0.0f, 10.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(fast.eulerAngles().y, 0.0f), 0.0f, 0.05f);
  EXPECT_NEAR(beyond.eulerAngles().y, 180.0f, 0.05f);  // the long way round, through 180
}

TEST_F(TweenTest, AxisAddModesSpinFromWhereTheyStart) {
  Transform& world = NewTransform();
  Transform& local = NewTransform();
  // The tilt makes the world's up axis and the object's own differ. Without it both modes would
  // give the same rotation.
  world.SetEulerAngles({0.0f, 0.0f, 90.0f});
  local.SetEulerAngles({0.0f, 0.0f, 90.0f});
  Tweens::Rotate(world, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  Tweens::Rotate(local, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  // One and a quarter turns leave both objects 90 degrees past their start.
  Seconds(1.25f);
  const Quaternion start = Quaternion::Euler(0.0f, 0.0f, 90.0f);
  // A turn about a world axis is multiplied from the left of the start rotation, and one about the
  // object's own axis, below, from the right.
  EXPECT_NEAR(Quaternion::Angle(world.rotation(), Quaternion::AngleAxis(90.0f, Vector3::Up()) * start), 0.0f, 0.1f);
  EXPECT_NEAR(Quaternion::Angle(local.rotation(), start * Quaternion::AngleAxis(90.0f, Vector3::Up())), 0.0f, 0.1f);
}

TEST_F(TweenTest, SequencesPlayEvenlyUnlessEased) {
  Transform& even = NewTransform();
  Transform& eased = NewTransform();
  Sequence::Create().Append(Tweens::MoveX(even, 1.0f, 1.0f).SetEase(Ease::Linear));
  // The ease on the sequence bends its whole timeline. At half time InQuad gives 0.25, and the
  // linear tween inside passes that on as x = 0.25.
  Sequence::Create().Append(Tweens::MoveX(eased, 1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  Seconds(0.5f);
  EXPECT_NEAR(even.position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(eased.position().x, 0.25f, 1e-3f);
  Seconds(0.5f);
  EXPECT_EQ(eased.position().x, 1.0f);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOnItWithoutCompleting) {
  Transform& t = NewTransform();
  Transform& other = NewTransform();
  int completions = 0;
  Tweens::Move(t, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
  Tweens::Scale(t, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween spin = Tweens::Rotate(t, {0.0f, 90.0f, 0.0f}, 0.4f).SetLoops(-1, LoopType::Incremental);
  Tween unrelated = Tweens::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f);
  Seconds(0.5f);
  // Taken before the kill, so that the exact comparisons below show any later write to the
  // transform.
  const Vector3 position = t.position();
  const Vector3 scale = t.localScale();
  const Quaternion rotation = t.rotation();
  // Returns the number of tweens ended: the move, the scale and the endless spin. The tween on the
  // other transform is not counted.
  EXPECT_EQ(Tweens::Kill(&t), 3);
  Seconds(1.0f);
  EXPECT_EQ(t.position(), position);
  EXPECT_EQ(t.localScale(), scale);
  EXPECT_EQ(t.rotation(), rotation);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(other.position().x, 1.0f);
  // This one is inactive because it reached its end in the 1.5 s, not because of the kill.
  EXPECT_FALSE(unrelated.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallback) {
  Transform& t = NewTransform();
  std::vector<std::string> calls;
  Tweens::Scale(t, 0.01f, 0.5f).OnComplete([&] { calls.push_back("scale"); });
  // Still waiting in its delay when Complete() is called, yet it must also jump to its end and run
  // its callback.
  Tweens::MoveY(t, 3.0f, 0.5f).SetDelay(1.0f).OnComplete([&] { calls.push_back("move"); });
  Tween endless = Tweens::Rotate(t, {0.0f, 90.0f, 0.0f}, 1.0f).SetLoops(-1);
  Seconds(0.1f);
  EXPECT_EQ(Tweens::Complete(&t), 2);  // the endless one has no end
  ExpectNear(t.localScale(), {0.01f, 0.01f, 0.01f}, 1e-6f);
  EXPECT_EQ(t.position().y, 3.0f);
  // The callbacks run in the order in which the tweens were created.
  EXPECT_EQ(calls, (std::vector<std::string>{"scale", "move"}));
  EXPECT_TRUE(endless.IsActive());
  // Goes past the time at which the scale would have ended on its own, to show that its callback
  // does not run a second time.
  Seconds(1.0f);
  EXPECT_EQ(calls.size(), 2u);
  // Kill with complete ends the endless one too, where it is.
  endless.Kill(true);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
  Transform& t = NewTransform();
  t.SetLocalPosition({1.0f, 2.0f, 3.0f});
  Tween shake = Tweens::ShakePosition(t, 0.3f, 0.2f, 10, 45.0f, false, true);
  float furthest = 0.0f;
  // The shake lasts 15 frames. The first 14 are checked on the way and the last one, after the
  // loop, must restore the start exactly.
  for (int i = 0; i < 14; ++i) {
    engine.Frame(FRAME);
    const float d = Vector3::Distance(t.localPosition(), {1.0f, 2.0f, 3.0f});
    furthest = std::max(furthest, d);
    // Each axis may move by up to 0.2, so the distance can reach 0.2 times the root of 3, about
    // 0.346.
    EXPECT_LE(d, 0.2f * std::sqrt(3.0f) + 1e-4f);
  }
  // Guards against a shake that passes the limit above by not moving at all.
  EXPECT_GT(furthest, 0.05f);
  engine.Frame(FRAME);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(t.localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(TweenTest, SnappedShakeStaysOnWholeUnits) {
  Transform& t = NewTransform();
  // The last argument turns snapping on, so positions are rounded to whole units in each frame.
  Tweens::ShakePosition(t, 1.0f, 5.0f, 10, 90.0f, true);
  // Fifty frames cover the whole second, so the shake is over and back at zero after the loop.
  for (int i = 0; i < 50; ++i) {
    engine.Frame(FRAME);
    const Vector3 p = t.localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  EXPECT_EQ(t.localPosition(), Vector3::Zero());
}

TEST_F(TweenTest, TimeScaleZeroStopsGameTimeTweensOnly) {
  Transform& scaled = NewTransform();
  Transform& unscaled = NewTransform();
  Tweens::MoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween follow unscaled time.
  Tweens::MoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Seconds(0.2f);
  Time::SetTimeScale(0.0f);
  // At scale 0 the first tween stays at 0.2 while the second goes on to 0.2 + 0.5 = 0.7.
  Seconds(0.5f);
  EXPECT_NEAR(scaled.position().x, 0.2f, 1e-3f);
  EXPECT_NEAR(unscaled.position().x, 0.7f, 1e-3f);
  // The scale is global, so it is put back for the rest of this test and for the tests after it.
  Time::SetTimeScale(1.0f);
  Seconds(0.3f);
  // The first tween resumes where it stopped: 0.2 + 0.3 = 0.5.
  EXPECT_NEAR(scaled.position().x, 0.5f, 1e-3f);
  EXPECT_EQ(unscaled.position().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* go = GameObject::Create("doomed");
  bool called = false;
  Tween tween = Tweens::Scale(*go->transform(), 2.0f, 1.0f).OnComplete([&] { called = true; });
  Seconds(0.2f);
  // The transform goes away with its object, so the tween must be dropped before it writes again.
  // It counts as ended but not as completed.
  engine.world().Destroy(*go);
  Seconds(1.0f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, ChainedTweensFromCompletionCallbacks) {
  // Pop: overshoot to 1.2, then settle at 1.
  Transform& t = NewTransform();
  t.SetLocalScale(Vector3::Zero());
  // The second tween is created while the system is still updating the first. It takes the scale
  // reached by then, 1.2, as its start.
  Tweens::Scale(t, 1.2f, 0.3f).OnComplete([&] { Tweens::Scale(t, 1.0f, 0.1f); });
  Seconds(0.3f);
  ExpectNear(t.localScale(), {1.2f, 1.2f, 1.2f});
  Seconds(0.1f);
  ExpectNear(t.localScale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(TweenTest, SequenceRunsItsTimelineInOrder) {
  Transform& lever = NewTransform();
  lever.SetLocalPosition({3.0f, 5.0f, 0.0f});
  std::vector<std::string> calls;
  // On the timeline, y falls from 0 to 0.2 s, x and scale run side by side until 0.4 s, the pause
  // lasts until 0.5 s, where the callback sits, and y rises until 0.7 s. Join() starts with the
  // tween appended before it and so adds no length here.
  Sequence seq = Sequence::Create()
                     .Append(Tweens::LocalMoveY(lever, 0.0f, 0.2f).SetEase(Ease::Linear))
                     .Append(Tweens::LocalMoveX(lever, -1.0f, 0.2f).SetEase(Ease::Linear))
                     .Join(Tweens::Scale(lever, 2.0f, 0.2f).SetEase(Ease::Linear))
                     .AppendInterval(0.1f)
                     .AppendCallback([&] { calls.push_back("callback"); })
                     .Append(Tweens::LocalMoveY(lever, 4.0f, 0.2f).SetEase(Ease::Linear));
  seq.OnComplete([&] { calls.push_back("done"); }).Play();
  EXPECT_NEAR(seq.Duration(), 0.7f, 1e-5f);
  Seconds(0.1f);
  ExpectNear(lever.localPosition(), {3.0f, 2.5f, 0.0f});
  // Now at 0.3 s, halfway through the second step: x has gone from 3 to 1 on its way to -1, and
  // the scale from 1 to 1.5.
  Seconds(0.2f);
  // The x move took its start (3) when reached, and the joined scale runs beside it.
  ExpectNear(lever.localPosition(), {1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(lever.localScale().x, 1.5f, 1e-3f);
  // At 0.48 s the callback is still ahead, and the next step to 0.52 s passes it. Checking on
  // either side avoids depending on rounding at exactly 0.5 s.
  Seconds(0.18f);
  EXPECT_TRUE(calls.empty());
  Seconds(0.04f);
  EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));
  // Reaches 0.7 s, the end of the timeline, where the last y value is in place and the completion
  // callback follows the inner one.
  Seconds(0.18f);
  ExpectNear(lever.localPosition(), {-1.0f, 4.0f, 0.0f});
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "done"}));
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, LoopingSequenceRestartsItsContent) {
  Transform& t = NewTransform();
  int callbacks = 0;
  Sequence::Create()
      .Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(-1, LoopType::Restart);
  // The first pass ended at 0.5 s. At 0.1 s into the second, x is a fifth of the way again and the
  // callback has run once.
  Seconds(0.6f);
  EXPECT_NEAR(t.position().x, 0.2f, 1e-3f);
  EXPECT_EQ(callbacks, 1);
  // At 1.6 s the passes that ended at 0.5, 1.0 and 1.5 s have each run the callback.
  Seconds(1.0f);
  EXPECT_EQ(callbacks, 3);
}

TEST_F(TweenTest, KillingASequenceByTargetAndCompletingIt) {
  Transform& t = NewTransform();
  bool inner = false;
  bool outer = false;
  Sequence seq = Sequence::Create()
                     .Append(Tweens::MoveX(t, 1.0f, 0.5f).OnComplete([&] { inner = true; }))
                     .Append(Tweens::MoveX(t, 2.0f, 0.5f));
  // The target set here is what lets Complete(&t) find the sequence as a whole.
  seq.SetTarget(&t).OnComplete([&] { outer = true; });
  Seconds(0.1f);
  // The result is 1 although two tweens inside also act on t: they belong to the sequence and are
  // not counted apart. Completing it plays both to their ends, so x is 2 and the inner callback
  // runs too.
  EXPECT_EQ(Tweens::Complete(&t), 1);
  EXPECT_EQ(t.position().x, 2.0f);
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
  EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTweensAndPooledRecords) {
  std::vector<float> seen;
  Tweens::Value(0.0f, 10.0f, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Seconds(0.1f);
  // One call per frame, at 2, 4, 6, 8 and 10. The start value 0 is not reported.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NEAR(seen[0], 2.0f, 1e-3f);
  EXPECT_EQ(seen.back(), 10.0f);
  // A finished tween's handle stays dead when its record is reused.
  Tween old = Tweens::Value(0.0f, 1.0f, 0.02f, [](float) {});
  // One frame finishes the tween, so its record is free for the next one.
  Seconds(0.02f);
  Tween fresh = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  // A call through the dead handle must not reach the tween that may now use the same record.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}
