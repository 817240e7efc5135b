#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Tweens put in a sequence
// belong to it from then on; each takes its start value when the sequence first reaches it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new, empty sequence; it plays as soon as the frame loop advances tweens.
  static Sequence Create();

  // After everything so far.
  Sequence Append(Tween tween) const;
  // At the same time as the last tween appended or inserted.
  Sequence Join(Tween tween) const;
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
  Sequence Play() const;

 private:
  explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
