#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;

// Advances every tween once per frame, after the components' updates: in game time (so nothing
// moves at time scale 0) or, for unscaled tweens, in real time. Tweens whose target object was
// destroyed end silently. The pool of records is reused, so running tweens allocate nothing.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of the running engine, or null when none was added.
  static TweenSystem* Current();

  void OnUpdate() override;

  // Live tweens, sequences counted once with their content.
  int ActiveCount() const;
  // Every tween whose target is target: stopped where it is, or completed first.
  int Kill(const void* target, bool complete);
  int Complete(const void* target);
  void KillAll();

  // Building blocks of the shortcuts in Tweens.h.
  Tween MakeValue(int dims, std::function<TweenValue()> getter, std::function<void(const TweenValue&)> setter,
                  TweenValue end, float duration);
  Tween MakeShake(class Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                  bool snapping, bool fadeOut);
  Tween MakeSequence();
  // Euler angles of a rotation tween that turn the short way on each axis.
  void MarkShortestAngles(Tween t);

 private:
  friend class Tween;
  friend class Sequence;

  TweenRecord* Find(Tween t);
  const TweenRecord* Find(Tween t) const;
  uint32_t Allocate(TweenRecord::Kind kind);
  Tween HandleOf(uint32_t index) const { return Tween(index, _records[index].generation); }

  // Plays record index at position (delay excluded); returns false if it was killed meanwhile.
  bool Goto(uint32_t index, float position);
  bool Startup(uint32_t index);
  void Apply(TweenRecord& r, float position);
  void ApplyShake(TweenRecord& r, float position);
  bool GotoSequence(uint32_t index, float position);
  void RewindSequence(TweenRecord& r);
  bool GotoSequenceItems(uint32_t index, float from, float to);
  void Finish(uint32_t index);
  void MarkKilled(uint32_t index);
  void CompleteRecord(uint32_t index);
  void Compact();
  void Free(uint32_t index);
  static float TotalDuration(const TweenRecord& r);
  bool TargetGone(const TweenRecord& r) const;

  std::deque<TweenRecord> _records;  // stable addresses while callbacks add tweens
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _active;  // top-level tweens in creation order
  int _busy = 0;                  // inside an update or a kill: records are freed afterwards
};

}  // namespace engine
