/*
 * Builds a sequence's timeline by filling in its pooled record. Tweens and callbacks go through
 * Place, which claims the child and stretches the sequence's duration; the Append forms start at
 * that duration, and Join at lastItemStart. Calls on an inactive handle change nothing and return
 * it, so chains stay valid.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Places child on the sequence's timeline at start (its own delay added); false if it cannot go there.
bool Place(TweenRecord& sequence, TweenRecord& child, uint32_t childIndex, float start) {
  // A child has one owner and must not have started, since its start value is read when the
  // sequence reaches it.
  if (&sequence == &child || child.nested || child.started) return false;
  child.nested = true;
  // The delay moves into the item's start and is cleared. A start of 1 with delay 0.5, duration 2
  // and 3 loops gives an item at 1.5 that ends at 7.5; an endless child counts as one loop.
  start += child.delay;
  child.delay = 0.0f;
  sequence.items.push_back({childIndex, start});
  const float length = child.kind == TweenRecord::Kind::Callback ? 0.0f
                       : child.loops < 0                         ? child.duration
                                                                 : child.duration * static_cast<float>(child.loops);
  sequence.duration = std::max(sequence.duration, start + length);
  return true;
}

}  // namespace

Sequence Sequence::Create() {
  TweenSystem* s = TweenSystem::Current();
  if (!s) {
    Log::Error("tween", "no TweenSystem: the engine must add one before tweens are made");
    return Sequence{};
  }
  return Sequence(s->MakeSequence());
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  TweenRecord* seq = Record();
  TweenRecord* child = tween.Record();
  if (!seq || !child) return *this;
  // The time before the child's own delay is kept, so a joined tween does not inherit that delay.
  // A refused child leaves it unchanged.
  if (Place(*seq, *child, tween._index, atSeconds)) seq->lastItemStart = atSeconds;
  return *this;
}

Sequence Sequence::Append(Tween tween) const {
  const TweenRecord* seq = Record();
  if (!seq) return *this;
  return Insert(seq->duration, tween);
}

Sequence Sequence::Join(Tween tween) const {
  const TweenRecord* seq = Record();
  if (!seq) return *this;
  return Insert(seq->lastItemStart, tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenRecord* seq = Record();
  if (!seq) return *this;
  // No item is made: only the end moves, so a later Join still lines up with the tween before the
  // gap.
  seq->duration += seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  TweenSystem* s = TweenSystem::Current();
  if (!Record()) return *this;
  const uint32_t index = s->Allocate(TweenRecord::Kind::Callback);
  s->_records[index].onComplete = std::move(callback);
  // Looked up after Allocate, which may grow the pool.
  TweenRecord& seq = s->_records[_index];
  Place(seq, s->_records[index], index, atSeconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  const TweenRecord* seq = Record();
  if (!seq) return *this;
  return InsertCallback(seq->duration, std::move(callback));
}

Sequence Sequence::Play() const {
  Tween::Play();
  return *this;
}

}  // namespace engine
