#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// How a rotation tween turns: Fast takes the short way on each Euler axis (never beyond 360),
// FastBeyond360 turns by the full difference, WorldAxisAdd/LocalAxisAdd add the angles to the
// current rotation about world/local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Shortcuts that start a tween now (it plays from the next tween update) and return its handle.
// Start values are read when the tween starts, after its delay. Transform tweens have the
// transform as target; colour, fill and scroll tweens have the widget (or material).
namespace Tweens {

Tween Move(Transform& transform, Vector3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMove(Transform& transform, Vector3 to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);
// Local scale, uniform or per axis.
Tween Scale(Transform& transform, float to, float duration);
Tween Scale(Transform& transform, Vector3 to, float duration);
// World rotation by Euler angles (degrees).
Tween Rotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the local position and returns to where it started. vibrato: shakes per second;
// randomness: degrees (0..180) by which each shake may turn away from straight back.
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);

// A number from one value to another, handed to setter every update.
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);
// From whatever getter reads when the tween starts to end.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

// Kills or completes every tween whose target is target (a transform, widget or material).
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
void KillAll();

// Anything with color()/SetColor(Color): images, sprite renderers, texts, materials.
template <class T>
concept HasColor = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept HasFillAmount = requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};
template <class T>
concept HasNormalizedPosition = requires(T& t, Vector2 v) {
  { t.normalizedPosition() } -> std::convertible_to<Vector2>;
  t.SetNormalizedPosition(v);
};

namespace detail {
// The target ends the tween when it is destroyed, if it is a scene object.
template <class T>
Tween Bind(Tween t, T& target) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return t.SetTarget(static_cast<Object*>(&target));
  } else {
    return t.SetTarget(static_cast<const void*>(&target));
  }
}
}  // namespace detail

template <HasColor T>
Tween Color(T& target, engine::Color to, float duration) {
  T* p = &target;
  return detail::Bind(
      To([p] { return engine::Color(p->color()); }, [p](engine::Color c) { p->SetColor(c); }, to, duration), target);
}

// Alpha only; the colour's other channels are left as they are while it runs.
template <HasColor T>
Tween Fade(T& target, float alpha, float duration) {
  T* p = &target;
  return detail::Bind(To([p] { return p->color().a; },
                         [p](float a) {
                           engine::Color c = p->color();
                           c.a = a;
                           p->SetColor(c);
                         },
                         alpha, duration),
                      target);
}

template <HasFillAmount T>
Tween FillAmount(T& target, float to, float duration) {
  T* p = &target;
  return detail::Bind(To([p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, to, duration), target);
}

// A scroll view's normalised position.
template <HasNormalizedPosition T>
Tween NormalizedPosition(T& target, Vector2 to, float duration) {
  T* p = &target;
  return detail::Bind(
      To([p] { return p->normalizedPosition(); }, [p](Vector2 v) { p->SetNormalizedPosition(v); }, to, duration),
      target);
}

}  // namespace Tweens
}  // namespace engine
