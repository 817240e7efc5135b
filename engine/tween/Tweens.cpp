/*
 * Each value shortcut becomes a getter, a setter and an end value packed into four floats, which
 * the current TweenSystem stores and plays. Transform shortcuts go through Vector, Axis or
 * Rotation, whose closures hold the transform's address, and the transform is set as the target so
 * that the tween ends with it. Shakes skip the closures and hand the transform itself to
 * MakeShake. Without a system, creating a tween logs an error and yields a default handle, while
 * the kill and complete calls quietly do nothing.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine::Tweens {

namespace {

// Callers must test the result for null and return a default Tween. The error is logged on each
// failed creation, not just the first.
TweenSystem* System() {
  TweenSystem* s = TweenSystem::Current();
  if (!s) Log::Error("tween", "no TweenSystem: the engine must add one before tweens are made");
  return s;
}

// The fourth channel is filler here; the dims of 3 passed along with it says how many channels
// count.
TweenValue Pack(Vector3 v) { return TweenValue{{v.x, v.y, v.z, 0.0f}}; }
Vector3 Unpack3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
TweenValue Pack(engine::Color c) { return TweenValue{{c.r, c.g, c.b, c.a}}; }
engine::Color UnpackColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

// A tween of a transform, which is its target and ends it when destroyed.
Tween OnTransform(Transform& t, int dims, std::function<TweenValue()> get, std::function<void(const TweenValue&)> set,
                  TweenValue end, float duration) {
  // Tested before the closures are moved from. The cast to Object gives SetTarget the same pointer
  // type that detail::Bind uses for scene objects, the kind whose destruction ends a tween.
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(dims, std::move(get), std::move(set), end, duration).SetTarget(static_cast<Object*>(&t));
}

// The accessor pair chooses what moves, so world position, local position and local scale share
// this one body.
Tween Vector(Transform& t, Vector3 to, float duration, Vector3 (Transform::*get)() const,
             void (Transform::*set)(Vector3)) {
  Transform* p = &t;
  return OnTransform(
      t, 3, [p, get] { return Pack((p->*get)()); }, [p, set](const TweenValue& v) { (p->*set)(Unpack3(v)); }, Pack(to),
      duration);
}

// One axis of a position; the other two follow whatever else moves them meanwhile.
Tween Axis(Transform& t, int axis, float to, float duration, Vector3 (Transform::*get)() const,
           void (Transform::*set)(Vector3)) {
  // The closures outlive this call, so they keep the address; the target set in OnTransform stops
  // the tween once the transform is destroyed.
  Transform* p = &t;
  return OnTransform(
      t, 1,
      [p, get, axis] {
        const Vector3 v = (p->*get)();
        return TweenValue{{axis == 0 ? v.x : (axis == 1 ? v.y : v.z), 0.0f, 0.0f, 0.0f}};
      },
      [p, get, set, axis](const TweenValue& value) {
        // The whole vector is read again at each step and only one component replaced: with axis
        // 1, value 5 and a current (1, 2, 3), it writes (1, 5, 3). This lets MoveX and MoveY run
        // on one transform together.
        Vector3 v = (p->*get)();
        (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value.v[0];
        (p->*set)(v);
      },
      TweenValue{{to, 0.0f, 0.0f, 0.0f}}, duration);
}

Tween Rotation(Transform& t, Vector3 toEuler, float duration, RotateMode mode, bool local) {
  Transform* p = &t;
  TweenSystem* s = System();
  if (!s) return Tween{};
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    // Angles added about fixed axes, applied to the rotation the tween started from.
    auto base = std::make_shared<Quaternion>();
    const bool worldAxes = mode == RotateMode::WorldAxisAdd;
    // Getter and setter are separate closures, so they share base through the pointer. The getter
    // must run first: it records the starting rotation that the setter then builds on.
    Tween tween = s->MakeValue(
        3,
        [p, base, local] {
          *base = local ? p->localRotation() : p->rotation();
          // Starting from zero makes the tweened value the angle added so far, with toEuler as the
          // full turn.
          return TweenValue{};
        },
        [p, base, local, worldAxes](const TweenValue& v) {
          const Quaternion add = Quaternion::Euler(v.v[0], v.v[1], v.v[2]);
          // The order of the product picks the axes: add on the left turns about the outer axes
          // (the parent's, when local is set), add on the right about the object's own. Both start
          // from the stored base, not from the last step, so steps don't pile up: at (0, 45, 0)
          // the turn is 45 degrees in total, however many updates led there.
          const Quaternion q = worldAxes ? add * *base : *base * add;
          if (local)
            p->SetLocalRotation(q);
          else
            p->SetRotation(q);
        },
        Pack(toEuler), duration);
    // This branch calls MakeValue directly rather than OnTransform, so it has to set the target
    // itself.
    return tween.SetTarget(static_cast<Object*>(&t));
  }
  // The absolute modes interpolate the three Euler angles separately and rebuild the quaternion
  // from them at each step.
  Tween tween = OnTransform(
      t, 3, [p, local] { return Pack(local ? p->localEulerAngles() : p->eulerAngles()); },
      [p, local](const TweenValue& v) {
        const Quaternion q = Quaternion::Euler(v.v[0], v.v[1], v.v[2]);
        if (local)
          p->SetLocalRotation(q);
        else
          p->SetRotation(q);
      },
      Pack(toEuler), duration);
  // Marking after creation is in time, because the start angles are read only when the tween
  // starts. From 350 to 10 degrees, Fast turns by 20, while FastBeyond360 keeps the plain
  // difference and turns back by 340.
  if (mode == RotateMode::Fast) s->MarkShortestAngles(tween);
  return tween;
}

}  // namespace

Tween Move(Transform& t, Vector3 to, float d) {
  return Vector(t, to, d, &Transform::position, &Transform::SetPosition);
}
Tween MoveX(Transform& t, float to, float d) {
  return Axis(t, 0, to, d, &Transform::position, &Transform::SetPosition);
}
Tween MoveY(Transform& t, float to, float d) {
  return Axis(t, 1, to, d, &Transform::position, &Transform::SetPosition);
}
Tween MoveZ(Transform& t, float to, float d) {
  return Axis(t, 2, to, d, &Transform::position, &Transform::SetPosition);
}
Tween LocalMove(Transform& t, Vector3 to, float d) {
  return Vector(t, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween LocalMoveX(Transform& t, float to, float d) {
  return Axis(t, 0, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween LocalMoveY(Transform& t, float to, float d) {
  return Axis(t, 1, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween LocalMoveZ(Transform& t, float to, float d) {
  return Axis(t, 2, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }
Tween Scale(Transform& t, Vector3 to, float d) {
  return Vector(t, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Rotate(Transform& t, Vector3 toEuler, float d, RotateMode mode) { return Rotation(t, toEuler, d, mode, false); }
Tween LocalRotate(Transform& t, Vector3 toEuler, float d, RotateMode mode) {
  return Rotation(t, toEuler, d, mode, true);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  TweenSystem* s = System();
  return s ? s->MakeShake(t, duration, strength, vibrato, randomness, snapping, fadeOut) : Tween{};
}

// The start is captured by value, so a delay doesn't change it. No target is set, so whatever the
// setter refers to must outlive the tween unless the caller sets one. The setter must not be
// empty, since calling an empty std::function throws.
Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      1,
      [from] {
        return TweenValue{{from, 0.0f, 0.0f, 0.0f}};
      },
      [set = std::move(setter)](const TweenValue& v) { set(v.v[0]); }, TweenValue{{to, 0.0f, 0.0f, 0.0f}}, duration);
}

Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      3, [from] { return Pack(from); }, [set = std::move(setter)](const TweenValue& v) { set(Unpack3(v)); }, Pack(to),
      duration);
}

Tween Value(engine::Color from, engine::Color to, float duration, std::function<void(engine::Color)> setter) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      4, [from] { return Pack(from); }, [set = std::move(setter)](const TweenValue& v) { set(UnpackColor(v)); },
      Pack(to), duration);
}

// Unlike Value, the start comes from the getter when the tween starts. The Fade and FillAmount
// templates build on this form and then bind their widget as target.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      1,
      [get = std::move(getter)] {
        return TweenValue{{get(), 0.0f, 0.0f, 0.0f}};
      },
      [set = std::move(setter)](const TweenValue& v) { set(v.v[0]); }, TweenValue{{end, 0.0f, 0.0f, 0.0f}}, duration);
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      2,
      [get = std::move(getter)] {
        // The getter is called once for both components, so x and y come from the same reading.
        const Vector2 v = get();
        return TweenValue{{v.x, v.y, 0.0f, 0.0f}};
      },
      [set = std::move(setter)](const TweenValue& v) {
        set({v.v[0], v.v[1]});
      },
      TweenValue{{end.x, end.y, 0.0f, 0.0f}}, duration);
}

// Alpha is interpolated along with the other three channels; Fade uses the float form to leave
// those alone.
Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
         float duration) {
  TweenSystem* s = System();
  if (!s) return Tween{};
  return s->MakeValue(
      4, [get = std::move(getter)] { return Pack(get()); },
      [set = std::move(setter)](const TweenValue& v) { set(UnpackColor(v)); }, Pack(end), duration);
}

// Asks Current directly instead of System, so calling this with no system is no error: it returns
// 0 and logs nothing.
int Kill(const void* target, bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Kill(target, complete) : 0;
}

int Complete(const void* target) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Complete(target) : 0;
}

void KillAll() {
  if (TweenSystem* s = TweenSystem::Current()) s->KillAll();
}

}  // namespace engine::Tweens
