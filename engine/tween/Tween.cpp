/*
 * Turns calls on a handle into changes of the pooled record behind it. Each call looks the record
 * up afresh, so a stale handle or an absent system makes it a no-op, and the setters return the
 * same handle so that calls chain. Kill and Complete also go through the system, because ending a
 * tween can run callbacks and free records.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenRecord* Tween::Record() const {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Find(*this) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && !r->paused;
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* r = Record();
  if (!r) return 0.0f;
  return includeLoops && r->loops > 1 ? r->duration * static_cast<float>(r->loops) : r->duration;
}

float Tween::Elapsed() const {
  const TweenRecord* r = Record();
  return r ? r->position : 0.0f;
}

Tween Tween::SetEase(Ease ease, float parameter, float period) const {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->easeParameter = parameter;
    r->easePeriod = period;
  }
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenRecord* r = Record()) {
    // Zero becomes one loop and every negative count becomes -1, so later code can take a count
    // below zero as endless.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (TweenRecord* r = Record()) r->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  if (TweenRecord* r = Record()) {
    r->target = target;
    // Drops the watch of an earlier Object target, which would otherwise still end the tween when
    // that object is destroyed.
    r->watch = LifetimeWatch{};
    r->watched = false;
  }
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  if (TweenRecord* r = Record()) {
    r->target = target;
    r->watch = LifetimeWatch{target ? target->GetLifetime() : nullptr};
    r->watched = target != nullptr;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::Pause() const {
  if (TweenRecord* r = Record()) r->paused = true;
  return *this;
}

Tween Tween::Play() const {
  if (TweenRecord* r = Record()) r->paused = false;
  return *this;
}

void Tween::Kill(bool complete) const {
  TweenSystem* s = TweenSystem::Current();
  TweenRecord* r = s ? s->Find(*this) : nullptr;
  if (!r || r->nested) return;
  if (complete) s->CompleteRecord(_index);
  // Needed for endless tweens, which CompleteRecord leaves alone; after a normal completion the
  // record is already marked and this does nothing.
  s->MarkKilled(_index);
  s->Compact();
}

void Tween::Complete() const {
  TweenSystem* s = TweenSystem::Current();
  if (!s || !s->Find(*this)) return;
  s->CompleteRecord(_index);
  s->Compact();
}

}  // namespace engine
