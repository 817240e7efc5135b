/*
 * Damages breakable objects around a break point, in two ways that share the overlap buffer, the
 * yield table and the effects. Update strikes at a limited rate with the current damage, while
 * BreakInRadius strikes everything in its radius at once with a fixed damage. Either way the yield
 * multiplier is applied before the damage, an effect is spawned and OnBreak is raised. Awake must
 * have run first, as it builds the yield table from the scene's list.
 */
#include "src/resources/BreakBehaviour.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "src/game/Game.h"
#include "src/levels/Map.h"
#include "src/resources/Breakable.h"

namespace Vantor {

void BreakBehaviour::Describe(engine::ComponentFields<BreakBehaviour>& f) {
  f.Field("_breakRate", &BreakBehaviour::_breakRate)
      .Field("_damage", &BreakBehaviour::_damage)
      .Field("_breakPoint", &BreakBehaviour::_breakPoint)
      .Field("_fxHit", &BreakBehaviour::_fxHit)
      .Field("_fxBreak", &BreakBehaviour::_fxBreak)
      .Field("_breakItems", &BreakBehaviour::_breakItems);
}

// Copies the settings only. The yield table and the default rate are made again in Awake, and
// event subscribers stay with the source.
BreakBehaviour::BreakBehaviour(const BreakBehaviour& other)
    : VtBehaviour(other),
      _breakRate(other._breakRate),
      _damage(other._damage),
      _breakPoint(other._breakPoint),
      _fxHit(other._fxHit),
      _fxBreak(other._fxBreak),
      _breakItems(other._breakItems) {}

void BreakBehaviour::Awake() {
  VtBehaviour::Awake();
  _defaultBreakRate = _breakRate;
  // If a resource kind is listed twice, the first entry wins. The table holds copies, so later
  // multiplier changes leave _breakItems as it was set.
  for (const BreakItem& item : _breakItems) _breakItemDic.try_emplace(item.itemType, item);
  _overlap.reserve(32);
}

engine::Vector3 BreakBehaviour::BreakPointPosition() const {
  // Falls back to the object's own position when no break point is assigned.
  return (_breakPoint ? _breakPoint.Get() : transform())->position();
}

void BreakBehaviour::ApplyMultiplier(Breakable& breakable) const {
  const auto it = _breakItemDic.find(breakable._ItemType());
  // A kind without an entry keeps the pickup count the breakable already has.
  if (it != _breakItemDic.end()) breakable.SetPickupCount(it->second.multiplier);
}

void BreakBehaviour::SpawnEffect(const std::shared_ptr<engine::Prefab>& fx, engine::Transform* parent) const {
  // Effects are optional: without a prefab or its root the hit still counts, only unseen.
  if (!fx || !fx->Root()) return;
  engine::GameObject* effect =
      engine::Instantiate(*fx->Root(), BreakPointPosition(), engine::Quaternion::Identity(), parent);
  // Every hit spawns one: each goes once its burst has played, so they never pile up.
  engine::Destroy(effect, EFFECT_SECONDS);
}

void BreakBehaviour::Update() {
  const engine::Vector3 center = BreakPointPosition();
  engine::Physics::OverlapSphere(center, BREAK_POINT_RADIUS, _overlap);
  for (engine::Collider* collider : _overlap) {
    if (!collider->CompareTag("Breakable")) continue;
    const double now = engine::Time::GameTimeDouble();
    // Float-safe: a rate of 0.5 s at 0.02 s frames must hit on the 25th frame, not the 26th.
    if (now - _breakTime < static_cast<double>(_breakRate) - 1e-6) continue;
    // The timer is shared by all targets and restarted inside the loop, so with a positive rate
    // the colliders left in this pass fail the test above. Three breakables in range take one hit
    // per interval between them, not one each.
    _breakTime = now;
    Breakable* breakable = collider->GetComponent<Breakable>();
    if (!breakable) continue;
    ApplyMultiplier(*breakable);
    const bool broke = breakable->Damage(_damage);
    // A breaking hit raises OnBreakComplete first and then OnBreak, which follows every hit,
    // breaking or not.
    if (broke) {
      SpawnEffect(_fxBreak, transform()->parent());
      OnBreakComplete.Raise();
    } else {
      SpawnEffect(_fxHit, transform()->parent());
    }
    OnBreak.Raise();
  }
}

// Neither reads nor restarts the hit timer, so a blast leaves the rhythm of the ordinary hits
// alone.
void BreakBehaviour::BreakInRadius(float radius) {
  engine::Physics::OverlapSphere(BreakPointPosition(), radius, _overlap);
  Game* g = game();
  // Effects go under the map here, or under no parent when there is no game or map.
  engine::Transform* mapTransform = g && g->map ? g->map->transform() : nullptr;
  for (engine::Collider* collider : _overlap) {
    if (!collider->CompareTag("Breakable")) continue;
    Breakable* breakable = collider->GetComponent<Breakable>();
    if (!breakable) continue;
    ApplyMultiplier(*breakable);
    SpawnEffect(breakable->Damage(RADIUS_DAMAGE) ? _fxBreak : _fxHit, mapTransform);
    OnBreak.Raise();
  }
}

void BreakBehaviour::SetItemMultiplier(ItemType itemType, int multiplier) {
  const auto it = _breakItemDic.find(itemType);
  // An unknown kind is logged and left out, not added to the table.
  if (it == _breakItemDic.end()) {
    engine::Log::Error("BreakBehaviour",
                       "no yield entry for resource kind " + std::to_string(static_cast<int>(itemType)));
    return;
  }
  // Takes effect from the next hit, since the table is read at each one.
  it->second.multiplier = multiplier;
}

// Changes the current rate and damage in place, and StopRage applies the inverse. Calls must
// therefore be paired: a second start would compound the first.
void BreakBehaviour::StartRage() {
  _breakRate /= RAGE_RATE_DIVISOR;
  _damage *= RAGE_DAMAGE_FACTOR;
}

void BreakBehaviour::StopRage() {
  _breakRate *= RAGE_RATE_DIVISOR;
  _damage /= RAGE_DAMAGE_FACTOR;
}

}  // namespace Vantor
