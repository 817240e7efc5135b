#include "src/resources/Collapse.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Vantor::Collapse {

namespace {

constexpr float PI = 3.14159265f;

// A fall: it tips ever faster, hits the ground and bounces twice, lies a moment, then sinks away.
constexpr float TOPPLE_SECONDS = 0.7f;
constexpr float BOUNCE_SECONDS = 0.3f;
constexpr float SINK_FROM = 1.4f;
constexpr float REST_DEGREES = 84.0f;  // the crown holds it just off flat
constexpr float BOUNCE_DEGREES = 10.0f;
// It turns about the edge of its foot on the falling side, so the trunk rolls over onto the ground.
constexpr float FOOT_RADIUS = 0.3f;
constexpr float SINK_DEPTH = 0.6f;

// A crumble: it shudders, slumps flat and spreads a little while it goes.
constexpr float SHUDDER = 0.07f;
constexpr float SPREAD = 0.35f;

float FallDegrees(float t) {
  if (t < TOPPLE_SECONDS) {
    const float u = t / TOPPLE_SECONDS;
    return REST_DEGREES * u * u;
  }
  if (t < TOPPLE_SECONDS + BOUNCE_SECONDS) {
    const float v = (t - TOPPLE_SECONDS) / BOUNCE_SECONDS;
    return REST_DEGREES - BOUNCE_DEGREES * std::fabs(std::sin(2.0f * PI * v)) * (1.0f - v);
  }
  return REST_DEGREES;
}

void PlayFall(engine::Transform& copy, engine::Vector3 from) {
  const engine::Vector3 base = copy.position();
  const engine::Quaternion upright = copy.rotation();
  const engine::Vector3 scale = copy.localScale();
  engine::Vector3 away = base - from;
  away.y = 0.0f;
  away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : engine::Vector3::Forward();
  const engine::Quaternion flat = engine::Quaternion::FromToRotation(engine::Vector3::Up(), away);
  const engine::Vector3 foot = base + away * (FOOT_RADIUS * scale.x);
  engine::Transform* t = &copy;
  engine::Tweens::Value(0.0f, FALL_SECONDS, FALL_SECONDS,
                        [=](float s) {
                          const engine::Quaternion tip =
                              engine::Quaternion::Slerp(engine::Quaternion::Identity(), flat, FallDegrees(s) / 90.0f);
                          const float sink = s > SINK_FROM ? (s - SINK_FROM) / (FALL_SECONDS - SINK_FROM) : 0.0f;
                          const engine::Vector3 down = engine::Vector3::Up() * (SINK_DEPTH * scale.y * sink);
                          t->SetPositionAndRotation(foot + tip * (base - foot) - down, tip * upright);
                          t->SetLocalScale(scale * (1.0f - sink * sink));
                        })
      .SetEase(engine::Ease::Linear)
      .SetTarget(static_cast<engine::Object*>(t));
}

void PlayCrumble(engine::Transform& copy) {
  const engine::Vector3 base = copy.localPosition();
  const engine::Vector3 scale = copy.localScale();
  engine::Transform* t = &copy;
  engine::Tweens::Value(
      0.0f, 1.0f, CRUMBLE_SECONDS,
      [=](float u) {
        const float s = u * CRUMBLE_SECONDS;
        const float shake = SHUDDER * scale.x * (1.0f - u);
        const engine::Vector3 jitter{shake * std::sin(s * 75.0f), -0.15f * scale.y * u, shake * std::cos(s * 61.0f)};
        const float wide = (1.0f + SPREAD * u) * (1.0f - u * u * u);
        const float tall = (1.0f - u) * (1.0f - u);
        t->SetLocalPosition(base + jitter);
        t->SetLocalScale({scale.x * wide, scale.y * tall, scale.z * wide});
      })
      .SetEase(engine::Ease::Linear)
      .SetTarget(static_cast<engine::Object*>(t));
}

}  // namespace

float Seconds(CollapseStyle style) {
  switch (style) {
    case CollapseStyle::Fall: return FALL_SECONDS;
    case CollapseStyle::Crumble: return CRUMBLE_SECONDS;
    case CollapseStyle::Vanish: break;
  }
  return 0.0f;
}

engine::GameObject* Play(CollapseStyle style, const engine::Transform& model, engine::Transform* parent,
                         engine::Vector3 from) {
  if (style != CollapseStyle::Fall && style != CollapseStyle::Crumble) return nullptr;
  engine::World& world = engine::World::Current();
  world.Suspend();
  engine::GameObject* copy = engine::Instantiate(*model.gameObject(), model.position(), model.rotation(), parent);
  copy->SetName(model.gameObject()->name() + "Collapsing");
  // Only the model's meshes go down: what hangs on it without one, such as an attention ring on
  // the ground, stays off in the copy and never wakes.
  for (int i = 0; i < copy->transform()->childCount(); ++i) {
    engine::GameObject* part = copy->transform()->GetChild(i)->gameObject();
    if (!part->GetComponentInChildren<engine::MeshRenderer>(true)) part->SetActive(false);
  }
  world.Resume(copy);
  // The copy keeps the model's size in the world whatever it now hangs under.
  const engine::Vector3 size = model.lossyScale();
  const engine::Vector3 under = parent ? parent->lossyScale() : engine::Vector3::One();
  copy->transform()->SetLocalScale({size.x / under.x, size.y / under.y, size.z / under.z});
  if (style == CollapseStyle::Fall) {
    PlayFall(*copy->transform(), from);
  } else {
    PlayCrumble(*copy->transform());
  }
  engine::Destroy(copy, Seconds(style));
  return copy;
}

}  // namespace Vantor::Collapse
