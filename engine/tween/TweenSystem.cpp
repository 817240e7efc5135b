/*
 * Runs tweens from a pool of reused records, which handles reach by index and generation. OnUpdate
 * advances the clock of top-level tweens and passes a position to Goto, which reads start values
 * on first use and then, by kind, writes a value, moves a shake or walks a sequence's children
 * through Goto again. Killing only sets a flag, so indices stay valid while callbacks run; Compact
 * frees flagged records once no BusyScope is open.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

TweenSystem* g_current = nullptr;
// Frame lengths summed in floating point fall a hair short of a duration; this much counts as there.
constexpr float END_TOLERANCE = 1e-4f;

// Held while the active list is walked or callbacks may run. It counts rather than flags because a
// callback can call Kill or Complete, which open scopes of their own; only when the outermost
// closes may Compact change the list.
struct BusyScope {
  explicit BusyScope(int& n) : _n(n) { ++_n; }
  ~BusyScope() { --_n; }
  int& _n;
};

Vector3 RandomDirection() {
  for (int i = 0; i < 8; ++i) {
    const Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    // Vectors shorter than 0.1 are drawn again, as their direction is poorly defined; after eight
    // tries up is used.
    if (v.SqrMagnitude() > 0.01f) return v.Normalized();
  }
  return Vector3::Up();
}

}  // namespace

TweenSystem::TweenSystem() { g_current = this; }

TweenSystem::~TweenSystem() {
  // A system made later may have taken over as current, and must stay so.
  if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() { return g_current; }

TweenRecord* TweenSystem::Find(Tween t) {
  if (t._generation == 0 || t._index >= _records.size()) return nullptr;
  TweenRecord& r = _records[t._index];
  // A handle (3, 1) finds nothing once record 3 has been freed, because its generation is then 2.
  // A killed record is hidden at once, even before it is freed.
  if (!r.inUse || r.killed || r.generation != t._generation) return nullptr;
  return &r;
}

const TweenRecord* TweenSystem::Find(Tween t) const { return const_cast<TweenSystem*>(this)->Find(t); }

uint32_t TweenSystem::Allocate(TweenRecord::Kind kind) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_records.size());
    _records.emplace_back();
  }
  TweenRecord& r = _records[index];
  r.inUse = true;
  r.kind = kind;
  // Children of sequences are listed here too, since a tween is made before it is nested; Compact
  // takes them out.
  _active.push_back(index);
  return index;
}

void TweenSystem::Free(uint32_t index) {
  TweenRecord& r = _records[index];
  if (!r.inUse) return;
  // Children are freed only here, with their sequence.
  for (const TweenRecord::Item& item : r.items) Free(item.index);
  uint32_t generation = r.generation + 1;
  // Generation 0 means no tween, so a counter that wraps round skips it.
  if (generation == 0) generation = 1;
  // Resetting the record also releases whatever its functions captured.
  r = TweenRecord{};
  r.generation = generation;
  _free.push_back(index);
}

Tween TweenSystem::MakeValue(int dims, std::function<TweenValue()> getter,
                             std::function<void(const TweenValue&)> setter, TweenValue end, float duration) {
  const uint32_t index = Allocate(TweenRecord::Kind::Value);
  TweenRecord& r = _records[index];
  r.dims = dims;
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  r.end = end;
  r.duration = duration > 0.0f ? duration : 0.0f;
  return HandleOf(index);
}

Tween TweenSystem::MakeShake(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
  Transform* t = &transform;
  const uint32_t index = Allocate(TweenRecord::Kind::Shake);
  TweenRecord& r = _records[index];
  r.dims = 3;
  r.getter = [t] {
    const Vector3 p = t->localPosition();
    return TweenValue{{p.x, p.y, p.z, 0.0f}};
  };
  r.setter = [t](const TweenValue& v) { t->SetLocalPosition({v.v[0], v.v[1], v.v[2]}); };
  r.duration = duration > 0.0f ? duration : 0.0f;
  r.shakeStrength = strength;
  r.shakeRandomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  // At least two legs, one out and one home; the fade in ApplyShake also divides by the count less
  // one. A vibrato of 10 over 0.5 seconds gives 5 legs.
  r.shakeSegments = std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * r.duration));
  r.shakeSnapping = snapping;
  r.shakeFadeOut = fadeOut;
  r.target = t;
  // The getter and setter hold a bare pointer, so Goto checks this watch before either is called.
  r.watch = LifetimeWatch{t->GetLifetime()};
  r.watched = true;
  return HandleOf(index);
}

void TweenSystem::MarkShortestAngles(Tween t) {
  if (TweenRecord* r = Find(t)) r->shortestAngles = true;
}

Tween TweenSystem::MakeSequence() {
  const uint32_t index = Allocate(TweenRecord::Kind::Sequence);
  // A sequence plays its timeline evenly unless told otherwise; its tweens have their own eases.
  _records[index].ease = Ease::Linear;
  return HandleOf(index);
}

float TweenSystem::TotalDuration(const TweenRecord& r) {
  if (r.kind == TweenRecord::Kind::Callback) return 0.0f;
  // Infinity keeps an endless tween from ever reaching its total, so OnUpdate never finishes it.
  if (r.loops < 0) return std::numeric_limits<float>::infinity();
  return r.duration * static_cast<float>(r.loops);
}

bool TweenSystem::TargetGone(const TweenRecord& r) const { return r.watched && !r.watch.Alive(); }

bool TweenSystem::Startup(uint32_t index) {
  TweenRecord& r = _records[index];
  r.started = true;
  if (r.kind != TweenRecord::Kind::Value && r.kind != TweenRecord::Kind::Shake) return true;
  // Checked before the getter, which may read from the target.
  if (TargetGone(r)) {
    MarkKilled(index);
    return false;
  }
  r.start = r.getter();
  if (r.kind == TweenRecord::Kind::Shake) return true;
  for (int i = 0; i < r.dims; ++i) {
    // The offset becomes an absolute end, once only because started is already set: start 3 and
    // offset 2 give end 5 and change 2.
    if (r.relative) r.end.v[i] += r.start.v[i];
    // Going from 350 to 10 degrees the short way is a change of 20, which lands on 370; that is
    // why Apply does not swap in the end value for such angles.
    r.change.v[i] = r.shortestAngles ? Mathf::DeltaAngle(r.start.v[i], r.end.v[i]) : r.end.v[i] - r.start.v[i];
  }
  return true;
}

void TweenSystem::Apply(TweenRecord& r, float position) {
  const int loops = r.loops < 0 ? std::numeric_limits<int>::max() : std::max(r.loops, 1);
  int loop = 0;
  float fraction = 1.0f;
  // With duration 2 and 3 loops, position 5 is loop 2 at fraction 0.5. Position 6 is not below the
  // total and keeps fraction 1 of the last loop, as a zero duration does.
  if (r.duration > 0.0f && position < TotalDuration(r)) {
    loop = std::min(static_cast<int>(std::floor(position / r.duration)), loops - 1);
    fraction = Mathf::Clamp01((position - static_cast<float>(loop) * r.duration) / r.duration);
  } else if (r.loops > 0) {
    loop = loops - 1;
  }
  float k = 0.0f;
  switch (r.loopType) {
    case LoopType::Restart: k = Eases::Evaluate(r.ease, fraction, r.easeParameter, r.easePeriod); break;
    case LoopType::Yoyo:
      // Odd loops run the same curve backwards, so an even number of loops ends on the start
      // value.
      k = Eases::Evaluate(r.ease, loop % 2 == 0 ? fraction : 1.0f - fraction, r.easeParameter, r.easePeriod);
      break;
    case LoopType::Incremental:
      // Each finished loop adds one whole change: loop 2 with eased progress 0.5 gives k = 2.5, or
      // 25 for a change of 10 from 0.
      k = static_cast<float>(loop) + Eases::Evaluate(r.ease, fraction, r.easeParameter, r.easePeriod);
      break;
  }
  TweenValue value;
  for (int i = 0; i < r.dims; ++i) value.v[i] = r.start.v[i] + r.change.v[i] * k;
  // Land exactly on the end value, which start + change can miss by a rounding.
  if (k == 1.0f && r.loopType != LoopType::Incremental && !r.shortestAngles) value = r.end;
  r.setter(value);
}

void TweenSystem::ApplyShake(TweenRecord& r, float position) {
  const Vector3 start{r.start.v[0], r.start.v[1], r.start.v[2]};
  Vector3 p = start;
  if (r.duration > 0.0f && position < r.duration) {
    const float segmentLength = r.duration / static_cast<float>(r.shakeSegments);
    const int segment = std::min(static_cast<int>(position / segmentLength), r.shakeSegments - 1);
    // Legs passed over in a long frame are still generated one by one, because each direction is
    // derived from the one before.
    while (r.shakeSegment < segment) {
      ++r.shakeSegment;
      r.shakeFrom = r.shakeTo;
      if (r.shakeSegment == r.shakeSegments - 1) {
        r.shakeTo = Vector3::Zero();  // the last leg comes home
        continue;
      }
      // Each point lies roughly opposite the last, turned by up to the randomness.
      if (r.shakeSegment == 0) {
        r.shakeDirection = RandomDirection();
      } else {
        const float a = r.shakeRandomness;
        const Quaternion turn = Quaternion::Euler(Random::Range(-a, a), Random::Range(-a, a), Random::Range(-a, a));
        r.shakeDirection = (turn * (r.shakeDirection * -1.0f)).Normalized();
      }
      // With 5 legs the points are scaled by 1, 0.75, 0.5 and 0.25, and the fifth leg returns to
      // the start.
      const float fade =
          r.shakeFadeOut ? 1.0f - static_cast<float>(r.shakeSegment) / static_cast<float>(r.shakeSegments - 1) : 1.0f;
      r.shakeTo = Vector3::Scale(r.shakeDirection, r.shakeStrength) * fade;
    }
    const float f = (position - static_cast<float>(segment) * segmentLength) / segmentLength;
    const float k = Eases::Evaluate(r.ease, Mathf::Clamp01(f), r.easeParameter, r.easePeriod);
    // The ease shapes each leg separately, and the unclamped blend lets an overshooting ease pass
    // the leg's target.
    p = start + Vector3::LerpUnclamped(r.shakeFrom, r.shakeTo, k);
    if (r.shakeSnapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
  }
  r.setter(TweenValue{{p.x, p.y, p.z, 0.0f}});
}

// Returns false if the record is dead or dies on the way, so that callers do not complete it.
bool TweenSystem::Goto(uint32_t index, float position) {
  TweenRecord* r = &_records[index];
  if (r->killed) return false;
  if (TargetGone(*r)) {
    MarkKilled(index);
    return false;
  }
  if (!r->started && !Startup(index)) return false;
  // Startup runs the getter, which may make tweens and grow the pool, so the record is looked up
  // again.
  r = &_records[index];
  switch (r->kind) {
    case TweenRecord::Kind::Value: Apply(*r, position); break;
    case TweenRecord::Kind::Shake: ApplyShake(*r, position); break;
    case TweenRecord::Kind::Sequence: return GotoSequence(index, position);
    case TweenRecord::Kind::Callback:
    case TweenRecord::Kind::Interval: break;
  }
  r->position = position;
  return !r->killed;
}

bool TweenSystem::GotoSequence(uint32_t index, float position) {
  TweenRecord& r = _records[index];
  const float d = r.duration;
  int loop = 0;
  float local = d;
  const float total = TotalDuration(r);
  if (d > 0.0f && position < total) {
    loop = static_cast<int>(std::floor(position / d));
    local = position - static_cast<float>(loop) * d;
  } else if (r.loops > 0) {
    loop = r.loops - 1;
  }
  // An eased sequence moves along its timeline by the ease; yoyo loops run it backwards.
  const auto eased = [&](float x) {
    return r.ease == Ease::Linear || d <= 0.0f ? x : d * Eases::Evaluate(r.ease, x / d, r.easeParameter, r.easePeriod);
  };
  const auto timeline = [&](int l, float x) {
    x = eased(x);
    return r.loopType == LoopType::Yoyo && l % 2 == 1 ? d - x : x;
  };
  // Each loop passed in one step is played to its end, so no child's callback is skipped: with
  // duration 1, going from 0.8 to 2.3 plays 0.8 to 1, then 0 to 1, then 0 to 0.3.
  while (r.sequenceLoop < loop) {
    const float loopEnd = timeline(r.sequenceLoop, d);
    if (!GotoSequenceItems(index, r.sequencePosition, loopEnd)) return false;
    ++r.sequenceLoop;
    // A yoyo loop begins where the last one ended, so it needs no rewind.
    if (r.loopType != LoopType::Yoyo) RewindSequence(r);
  }
  if (!GotoSequenceItems(index, r.sequencePosition, timeline(loop, local))) return false;
  r.position = position;
  return true;
}

void TweenSystem::RewindSequence(TweenRecord& r) {
  // Last to first, so when several children drive the same property the earliest one's start value
  // is what remains.
  for (size_t i = r.items.size(); i-- > 0;) {
    const uint32_t child = r.items[i].index;
    TweenRecord& c = _records[child];
    // A child that has not started is left alone, as Goto would read its start value too early.
    if (c.started && c.kind != TweenRecord::Kind::Callback) Goto(child, 0.0f);
    // Lets the child's callback run again in the next loop.
    c.completed = false;
    if (c.kind == TweenRecord::Kind::Sequence) {
      c.sequenceLoop = 0;
      c.sequencePosition = 0.0f;
    }
  }
  r.sequencePosition = 0.0f;
}

bool TweenSystem::GotoSequenceItems(uint32_t index, float from, float to) {
  // A step of zero length counts as forward, so a callback at time 0 runs on the first step.
  const bool forward = to >= from;
  const size_t n = _records[index].items.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = forward ? k : n - 1 - k;
    // Copied, because a callback may add items to the sequence while it is being walked.
    const TweenRecord::Item item = _records[index].items[i];
    TweenRecord& c = _records[item.index];
    if (c.killed) continue;
    if (c.kind == TweenRecord::Kind::Callback) {
      if (forward && to >= item.start && !c.completed) {
        c.completed = true;
        if (c.onComplete) {
          // A copy is called: the original stays for the next loop, and the running function
          // survives if the record changes.
          auto call = c.onComplete;
          call();
        }
      }
    } else {
      if (to < item.start && !c.started) continue;  // not reached yet
      const float childTotal = c.loops < 0 ? c.duration : TotalDuration(c);
      // A finished child is held at its end and written again on each step: an item at 1 lasting 2
      // seconds gets 2 when the timeline is at 4. Among children on one property, the later item
      // therefore wins going forward.
      const float local = Mathf::Clamp(to - item.start, 0.0f, childTotal);
      if (Goto(item.index, local) && forward && local >= childTotal && !_records[item.index].completed) {
        TweenRecord& done = _records[item.index];
        done.completed = true;
        if (done.onComplete) {
          auto call = done.onComplete;
          call();
        }
      }
    }
    // A callback or setter may have killed the whole sequence.
    if (_records[index].killed) return false;
  }
  _records[index].sequencePosition = to;
  return true;
}

// Only flags the record and its children and runs no callback, so it can be called during any walk
// of the active list.
void TweenSystem::MarkKilled(uint32_t index) {
  TweenRecord& r = _records[index];
  if (!r.inUse || r.killed) return;
  r.killed = true;
  for (const TweenRecord::Item& item : r.items) MarkKilled(item.index);
}

void TweenSystem::Finish(uint32_t index) {
  TweenRecord& r = _records[index];
  r.completed = true;
  // Taken out and the record killed before the call, so inside its own callback the tween is
  // already inactive and cannot complete twice.
  std::function<void()> call = std::move(r.onComplete);
  MarkKilled(index);
  if (call) call();
}

void TweenSystem::CompleteRecord(uint32_t index) {
  BusyScope busy(_busy);
  TweenRecord& r = _records[index];
  // A nested tween is driven by its sequence alone, and an endless one has no end to jump to.
  if (!r.inUse || r.killed || r.nested || r.loops < 0) return;
  if (Goto(index, TotalDuration(r))) Finish(index);
}

void TweenSystem::Compact() {
  if (_busy > 0) return;
  size_t w = 0;
  for (uint32_t index : _active) {
    TweenRecord& r = _records[index];
    if (r.killed) {
      // A killed child leaves the list but keeps its record until its sequence is freed, since the
      // sequence's items still hold its index.
      if (!r.nested) Free(index);
    } else if (!r.nested) {
      _active[w++] = index;
    }
  }
  _active.resize(w);
}

void TweenSystem::OnUpdate() {
  {
    BusyScope busy(_busy);
    // The count is fixed first, so tweens made by callbacks wait for the next frame.
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = _active[i];
      TweenRecord& r = _records[index];
      if (r.killed || r.nested || r.paused) continue;
      if (TargetGone(r)) {
        MarkKilled(index);
        continue;
      }
      const float dt = r.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
      // With time stopped, a tween that has not started still goes on, to take its start value and
      // apply its first position.
      if (dt <= 0.0f && r.started) continue;
      r.elapsed += dt;
      if (r.elapsed + END_TOLERANCE < r.delay) continue;
      const float position = static_cast<float>(r.elapsed) - r.delay;
      const float total = TotalDuration(r);
      // A tween of 1 second at 0.99995 counts as finished. It is sent to the exact total, and
      // Finish is skipped if it died on the way.
      if (position + END_TOLERANCE >= total) {
        if (Goto(index, total)) Finish(index);
      } else {
        Goto(index, position);
      }
    }
  }
  // Must come after the scope above has closed, or Compact would return without freeing anything.
  Compact();
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  // Killed and nested records can stay listed until the next Compact, so they are left out here.
  for (uint32_t index : _active) n += (!_records[index].killed && !_records[index].nested) ? 1 : 0;
  return n;
}

int TweenSystem::Kill(const void* target, bool complete) {
  int n = 0;
  {
    BusyScope busy(_busy);
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = _active[i];
      TweenRecord& r = _records[index];
      // A null target matches every top-level tween that was given no target.
      if (r.killed || r.nested || r.target != target) continue;
      ++n;
      if (complete) CompleteRecord(index);
      // Does nothing if completing has already killed the record; an endless tween, which cannot
      // complete, is stopped where it is.
      MarkKilled(index);
    }
  }
  Compact();
  return n;
}

int TweenSystem::Complete(const void* target) {
  int n = 0;
  {
    BusyScope busy(_busy);
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
      const uint32_t index = _active[i];
      const TweenRecord& r = _records[index];
      if (r.killed || r.nested || r.target != target || r.loops < 0) continue;
      ++n;
      CompleteRecord(index);
    }
  }
  Compact();
  return n;
}

void TweenSystem::KillAll() {
  for (uint32_t index : _active) MarkKilled(index);
  // When called from a callback during an update this returns at once, and the Compact at the end
  // of OnUpdate frees the records.
  Compact();
}

}  // namespace engine
