#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
struct TweenRecord;

// How a looping tween starts its next loop: jump back, play backwards (every leg is one loop),
// or go on from where it ended, adding its change again.
enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a running tween (or sequence) of the TweenSystem. Handles are cheap to copy and
// go inactive when their tween ends or is killed; calls on an inactive handle do nothing.
// Settings apply to a tween before it is appended to a sequence, not after.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of one loop, or of all loops (endless: one loop).
  float Duration(bool includeLoops = true) const;
  // Seconds played so far, delay excluded.
  float Elapsed() const;

  // parameter: overshoot (Back), amplitude (Elastic) or leg count (Flash).
  Tween SetEase(Ease ease, float parameter = Eases::DEFAULT_OVERSHOOT, float period = 0.0f) const;
  // loops: the number of loops, -1 for endless.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Tween SetDelay(float seconds) const;
  // true: runs in real time, unaffected by the time scale.
  Tween SetUpdate(bool unscaled) const;
  // The key that Tweens::Kill and Tweens::Complete find it by. An Object target also ends the
  // tween silently once it is destroyed.
  Tween SetTarget(const void* target) const;
  Tween SetTarget(Object* target) const;
  Tween OnComplete(std::function<void()> callback) const;

  Tween Pause() const;
  Tween Play() const;
  // Stops it where it is; with complete, jumps to its end first (running its callback).
  void Kill(bool complete = false) const;
  // Jumps to the end and runs the completion callback. Endless loops have no end: nothing happens.
  void Complete() const;

  bool operator==(const Tween& o) const = default;

 protected:
  friend class TweenSystem;
  friend class Sequence;
  Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
  // The live record of this handle, or null.
  TweenRecord* Record() const;

  uint32_t _index = 0;
  uint32_t _generation = 0;  // 0: no tween
};

}  // namespace engine
