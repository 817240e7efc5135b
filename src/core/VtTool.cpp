/*
 * Searches for nearby colliders and eases rotations and values over time. The searches share one
 * overlap query, filter its result by tag and keep the nearest hit, or return null when nothing
 * fits. Turn is meant to be called once per frame, while MoveValue is a routine that steps itself
 * from frame to frame.
 */
#include "src/core/VtTool.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace Vantor::Quillon {

using engine::Vector3;

const std::vector<engine::Collider*>& VtTool::Overlap(Vector3 origin, float distance) {
  // One buffer serves every caller, so a second search started while looping over the result would
  // overwrite it.
  static std::vector<engine::Collider*> results;
  engine::Physics::OverlapSphere(origin, distance, results);
  return results;
}

engine::Transform* VtTool::FindClosestTransform(const std::string& tag, Vector3 origin, float distance) {
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Collider* collider : Overlap(origin, distance)) {
    if (!collider->CompareTag(tag)) continue;
    const float d = Vector3::Distance(collider->transform()->position(), origin);
    if (!best || d < bestDistance) {
      best = collider->transform();
      bestDistance = d;
    }
  }
  return best;
}

engine::Transform* VtTool::FindNearestForwardTarget(const std::string& tag, const engine::Transform& transform,
                                                    float distance) {
  const Vector3 origin = transform.position();
  const Vector3 forward = transform.forward();
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Collider* collider : Overlap(origin, distance)) {
    if (!collider->CompareTag(tag)) continue;
    const Vector3 position = collider->transform()->position();
    const Vector3 direction = (position - origin).Normalized();
    // Negative means more than 90 degrees off the forward axis.
    if (Vector3::Dot(direction, forward) < 0.0f) continue;
    const float d = Vector3::Distance(position, origin);
    if (!best || d < bestDistance) {
      best = collider->transform();
      bestDistance = d;
    }
  }
  return best;
}

void VtTool::Turn(engine::Transform& origin, Vector3 target, float speed) {
  const Vector3 direction = (target - origin.position()).Normalized();
  const engine::Quaternion goal = engine::Quaternion::LookRotation(direction);
  const engine::Quaternion current = origin.rotation();
  // A quaternion and its negation are the same rotation, hence the absolute value.
  const float dot = std::fabs(engine::Quaternion::Dot(current, goal));
  // Snaps when nearly aligned, which keeps the division by angle below away from zero.
  if (dot > 0.999999f) {
    origin.SetRotation(goal);
    return;
  }
  const float angle = 2.0f * std::acos(engine::Mathf::Min(dot, 1.0f)) * engine::Mathf::Rad2Deg;
  // The share of the remaining angle covered this frame: 90 degrees left at speed 180 and a 0.1 s
  // frame gives 18 / 90 = 0.2. The cap at 1 prevents overshoot.
  const float t = engine::Mathf::Min(1.0f, speed * engine::Time::DeltaTime() / angle);
  origin.SetRotation(engine::Quaternion::SlerpUnclamped(current, goal, t));
}

// The callback is taken by value so that the routine owns it across frames. A duration of zero or
// less ends without calling it.
engine::Routine VtTool::MoveValue(std::function<void(float)> callback, float start, float target, float duration) {
  if (duration <= 0.0f) co_return;
  const float speed = std::fabs(start - target) / duration;
  float value = start;
  float remaining = duration;
  // Runs on time left, not on the value, so callbacks continue for the full duration even when
  // start equals target.
  while (remaining > 0.0f) {
    const float dt = engine::Time::DeltaTime();
    value = engine::Mathf::MoveTowards(value, target, speed * dt);
    callback(value);
    remaining -= dt;
    co_await engine::NextFrame{};
  }
}

}  // namespace Vantor::Quillon
