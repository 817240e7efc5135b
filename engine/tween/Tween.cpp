#include "engine/tween/Tween.h"

#include <utility>

#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {


bool Tween::IsActive() const {
  TweenSystem* s = TweenSystem::Current();
  return s && s->Find(*this);
}

bool Tween::IsPlaying() const {
  TweenSystem* s = TweenSystem::Current();
  const TweenRecord* r = s ? s->Find(*this) : nullptr;
  return r && !r->paused;
}

float Tween::Duration(bool includeLoops) const {
  TweenSystem* s = TweenSystem::Current();
  const TweenRecord* r = s ? s->Find(*this) : nullptr;
  if (!r) return 0.0f;
  return includeLoops && r->loops > 1 ? r->duration * static_cast<float>(r->loops) : r->duration;
}

float Tween::Elapsed() const {
  TweenSystem* s = TweenSystem::Current();
  const TweenRecord* r = s ? s->Find(*this) : nullptr;
  return r ? r->position : 0.0f;
}

#define WITH_RECORD(body)                                    \
  TweenSystem* s = TweenSystem::Current();                   \
  if (TweenRecord* r = s ? s->Find(*this) : nullptr) { body } \
  return *this

Tween Tween::SetEase(Ease ease, float parameter, float period) const {
  WITH_RECORD(r->ease = ease; r->easeParameter = parameter; r->easePeriod = period;);
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  WITH_RECORD(r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops); r->loopType = type;);
}

Tween Tween::SetDelay(float seconds) const { WITH_RECORD(r->delay = seconds > 0.0f ? seconds : 0.0f;); }

Tween Tween::SetUpdate(bool unscaled) const { WITH_RECORD(r->unscaled = unscaled;); }

Tween Tween::SetTarget(const void* target) const {
  WITH_RECORD(r->target = target; r->watch = LifetimeWatch{}; r->watched = false;);
}

Tween Tween::SetTarget(Object* target) const {
  WITH_RECORD(r->target = target; r->watch = LifetimeWatch{target ? target->GetLifetime() : nullptr};
              r->watched = target != nullptr;);
}

Tween Tween::OnComplete(std::function<void()> callback) const { WITH_RECORD(r->onComplete = std::move(callback);); }

Tween Tween::Pause() const { WITH_RECORD(r->paused = true;); }

Tween Tween::Play() const { WITH_RECORD(r->paused = false;); }

#undef WITH_RECORD

void Tween::Kill(bool complete) const {
  TweenSystem* s = TweenSystem::Current();
  TweenRecord* r = s ? s->Find(*this) : nullptr;
  if (!r || r->nested) return;
  if (complete) s->CompleteRecord(_index);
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
