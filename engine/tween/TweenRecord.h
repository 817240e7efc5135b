#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// Up to four animated numbers: a float, a vector, a colour, Euler angles.
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// One tween's state inside the TweenSystem's pool. Records are reused, so nothing is allocated
// while tweens run; the functions are set once when the tween is made.
struct TweenRecord {
  enum class Kind { Value, Shake, Sequence, Callback, Interval };
  // An entry of a sequence's timeline.
  struct Item {
    uint32_t index;
    float start;
  };

  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool nested = false;  // owned by a sequence, advanced by it
  bool paused = false;
  bool unscaled = false;
  bool started = false;  // start values taken
  bool completed = false;
  Kind kind = Kind::Value;

  const void* target = nullptr;
  LifetimeWatch watch;
  bool watched = false;

  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;   // delay included
  float position = 0.0f;  // last position played, delay excluded
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Eases::DEFAULT;
  float easeParameter = Eases::DEFAULT_OVERSHOOT;
  float easePeriod = 0.0f;

  // Value tweens: start is read when the tween starts; end is absolute, or an offset with relative.
  int dims = 1;
  bool relative = false;
  bool shortestAngles = false;  // Euler angles that turn the short way per axis
  TweenValue start;
  TweenValue end;
  TweenValue change;
  std::function<TweenValue()> getter;
  std::function<void(const TweenValue&)> setter;
  std::function<void()> onComplete;

  // Shakes move between random points that shrink towards the start when fading out.
  Vector3 shakeStrength;
  float shakeRandomness = 90.0f;
  int shakeSegments = 0;
  int shakeSegment = -1;
  bool shakeSnapping = false;
  bool shakeFadeOut = true;
  Vector3 shakeFrom;
  Vector3 shakeTo;
  Vector3 shakeDirection;

  // Sequences.
  std::vector<Item> items;
  float lastItemStart = 0.0f;
  float sequencePosition = 0.0f;  // on the timeline, within the current loop
  int sequenceLoop = 0;
};

}  // namespace engine
