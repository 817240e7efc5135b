/*
 * Pins down the conventions of the engine's maths that game code leans on: the direction and order
 * of rotations, rounding, the handling of tiny or zero vectors, and smoothed movement. Rotations
 * are compared by the angle between them or modulo 360, because one rotation can be written in
 * several ways. SmoothDamp is checked step by step against a second implementation kept here, so a
 * change to either one shows up as a difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles equal modulo 360.
void ExpectSameAngles(Vector3 a, Vector3 b) {
  // DeltaAngle takes the short way round, so 359.999 and 0 count as equal where a plain
  // subtraction would not.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(a[i], b[i]), 0.0f, 1e-2f) << "axis " << i;
}

}  // namespace

TEST(Quaternion, TurnsTheWayTheGameExpects) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  // z first, then x, then y.
  const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                              Quaternion::AngleAxis(10, Vector3::Forward());
  const Quaternion euler = Quaternion::Euler(20, 30, 10);
  // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(composed, euler)), 1.0f, 1e-5f);
}

TEST(Quaternion, EulerRoundTrips) {
  const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30}, {350, 10, 5},   {45, 270, 0},
                           {80, 190, 300}, {0, 180, 0},  {300, 45, 180}, {89, 0, 0}};
  for (Vector3 c : cases) {
    const Vector3 back = Quaternion::Euler(c).EulerAngles();
    // The same rotation, and angles in [0, 360).
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c)), 0.0f, 0.05f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // With x between 90 and 270 the same rotation comes back as a different set of three angles,
    // so only the rotation could be compared. All the cases above lie outside that range; the
    // check matters when one is added.
    if (c.x < 90.0f || c.x > 270.0f) ExpectSameAngles(back, c);
  }
}

TEST(Quaternion, LookRotationKnownValues) {
  ExpectSameAngles(Quaternion::LookRotation(Vector3::Right()).EulerAngles(), {0, 90, 0});
  ExpectSameAngles(Quaternion::LookRotation(Vector3::Back()).EulerAngles(), {0, 180, 0});
  ExpectSameAngles(Quaternion::LookRotation({0, -1, 1}).EulerAngles(), {45, 0, 0});
  const Quaternion q = Quaternion::LookRotation({1, 2, 3});
  ExpectNear(q * Vector3::Forward(), Vector3{1, 2, 3}.Normalized());
  // The forward direction alone leaves the roll open; this makes sure the result isn't upside
  // down.
  EXPECT_GT((q * Vector3::Up()).y, 0.0f);
  // A zero vector has no direction, and callers get the identity rotation back instead of NaN.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // Looking straight up still gives a rotation whose forward is up.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(Quaternion, SlerpRotateTowardsAngle) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 2.0f)), 0.0f, 1e-3f);  // clamped
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
  // A step of 120 degrees is larger than the 90 that remain, so it stops at the target.
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion::RotateTowards(a, b, 120.0f)), 0.0f, 1e-3f);
}

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Adding 0.5 and truncating would
// give 3 for the first.
TEST(Mathf, RoundsHalvesToEven) {
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.4f, 1}, {1.6f, 2}};
  for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(Vector3, NormalisingTinyVectorsGivesZero) {
  // Below a small length the result is zero, not the unit vector (1, 0, 0), so noise never turns
  // into a direction.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  ExpectNear(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
  // The vector has length 5: a limit of 10 leaves it alone, a limit of 1 scales it down to (0.6,
  // 0, 0.8).
  ExpectNear(Vector3::ClampMagnitude({3, 0, 4}, 10), {3, 0, 4});
  ExpectNear(Vector3::ClampMagnitude({3, 0, 4}, 1), {0.6f, 0, 0.8f});
}

// The critically damped step with no speed limit, written from the formula.
Vector3 SmoothDampByFormula(Vector3 current, Vector3 target, Vector3& velocity, float T, float dt) {
  const float w = 2.0f / T;
  const float x = w * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 c = current - target;
  const Vector3 t = (velocity + c * w) * dt;
  velocity = (velocity - t * w) * e;
  Vector3 result = target + (c + t) * e;
  // A positive product means the result lies beyond the target as seen from the start. It is then
  // set on the target and the velocity cleared, or the next step would carry it past again.
  if (Vector3::Dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = Vector3::Zero();
  }
  return result;
}

TEST(SmoothDamp, MatchesTheFormulaAndNeverOvershoots) {
  Vector3 ours{0, 0, 0}, formula{0, 0, 0};
  Vector3 vOurs, vFormula{};
  const Vector3 target{10, -4, 3};
  float lastDistance = Vector3::Distance(ours, target);
  // 200 steps of 0.02 s are 4 s, over 13 times the smoothing time of 0.3, which is ample for the
  // final distance check.
  for (int i = 0; i < 200; ++i) {
    ours = Vector3::SmoothDamp(ours, target, vOurs, 0.3f, Mathf::Infinity, 0.02f);
    formula = SmoothDampByFormula(formula, target, vFormula, 0.3f, 0.02f);
    ExpectNear(ours, formula, 1e-5f);
    ExpectNear(vOurs, vFormula, 1e-4f);
    const float d = Vector3::Distance(ours, target);
    // The distance may never grow from one step to the next, apart from float rounding.
    EXPECT_LE(d, lastDistance + 1e-6f);
    // Never past the target along the way it came from.
    EXPECT_LE(Vector3::Dot(target, ours - target), 1e-4f);
    lastDistance = d;
  }
  EXPECT_LT(lastDistance, 1e-3f);
}
