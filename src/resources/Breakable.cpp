/*
 * Takes hits until the health runs out, then hides the standing model, scatters pickups and
 * schedules its own return. Damage drives this: a surviving hit shakes and rocks the model, while
 * the breaking hit plays a collapsing copy, switches off collider and model, marks the object dead
 * and spawns pickups. A delayed callback later runs Restore, which undoes the hiding and grows the
 * model back. Awake has to run first, since Restore, Pop and SetPickupCount work from the starting
 * values it stores.
 */
#include "src/resources/Breakable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "src/core/VtManager.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/resources/Pickup.h"
#include "src/services/SoundManager.h"

namespace Vantor {

namespace {
constexpr float SHAKE_DURATION = 0.3f;
constexpr float SHAKE_STRENGTH = 0.2f;
constexpr int SHAKE_VIBRATO = 10;
constexpr float SHAKE_RANDOMNESS = 45.0f;
constexpr float POP_OVERSHOOT = 1.2f;
constexpr float POP_GROW = 0.3f;
constexpr float POP_SETTLE = 0.1f;
}  // namespace

void Breakable::Describe(engine::ComponentFields<Breakable>& f) {
  f.Field("_health", &Breakable::_health)
      .Field("_pickupCount", &Breakable::_pickupCount)
      .Field("_restoreDuration", &Breakable::_restoreDuration)
      .Field("_pickup", &Breakable::_pickup)
      .Field("_collapse", &Breakable::_collapse);
}

void Breakable::Awake() {
  VtBehaviour::Awake();
  // Pop scales the object down to zero, so the full size has to be remembered before the first
  // break.
  _initScale = transform()->localScale();
  _initHealth = _health;
  if (_pickupCount < 0 || _pickupCount > MAX_PICKUPS) {
    // Data beyond any design would freeze the frame that spawns them.
    engine::Log::Error(
        "Breakable", name() + ": " + std::to_string(_pickupCount) + " pickups, kept to " + std::to_string(MAX_PICKUPS));
    _pickupCount = std::clamp(_pickupCount, 0, MAX_PICKUPS);
  }
  // Taken after the clamp, so the base that SetPickupCount multiplies is within 0 to MAX_PICKUPS.
  _startPickupCount = _pickupCount;
}

// Multiplies the starting count, not the current one, so repeated calls do not compound: from 3, a
// multiplier of 2 gives 6 however often it is set. The product is formed in long long so it cannot
// overflow before the cap: 30 times 3 is 90, kept to 64. A negative multiplier gives 0.
void Breakable::SetPickupCount(int multiplier) {
  const long long count = static_cast<long long>(std::max(multiplier, 0)) * _startPickupCount;
  _pickupCount = static_cast<int>(std::min<long long>(count, MAX_PICKUPS));
}

void Breakable::OnEnable() {
  VtBehaviour::OnEnable();
  s_enabled.Add(this);
}

void Breakable::OnDisable() {
  s_enabled.Remove(this);
  VtBehaviour::OnDisable();
}

// The kind is read from the pickup template, so it is known before anything is spawned; without a
// usable template it falls back to Wood.
ItemType Breakable::_ItemType() const {
  const Pickup* pickup = _pickup ? _pickup->GetComponent<Pickup>() : nullptr;
  return pickup ? pickup->InventoryPrefab() : ItemType::Wood;
}

bool Breakable::Damage(float damage) {
  if (_isDead) return false;
  PlayHitSound();
  _health -= damage;
  // Exactly zero counts as broken: with health 3 and damage 1, the hits leave 2, 1 and 0, and the
  // third one returns true.
  if (_health > 0.0f) {
    engine::Tweens::ShakePosition(*transform(), SHAKE_DURATION, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false,
                                  true);
    Wobble();
    return false;
  }
  // The collapse copies the model, so it is started before Enable switches that model off.
  PlayCollapse();
  Enable(false);
  Kill();
  SpawnPickup(transform()->position());
  return true;
}

void Breakable::Wobble() {
  if (transform()->childCount() == 0) return;
  engine::Transform* model = transform()->GetChild(0);
  // Ends a swing still running from the last hit, so two tweens never write the same rotation.
  engine::Tweens::Kill(static_cast<engine::Object*>(model));
  const float side = (++_hits % 2 == 0) ? 1.0f : -1.0f;
  engine::Tweens::Value(0.0f, 1.0f, WOBBLE_SECONDS, [model, side](float u) {
    // A damped swing: out, back past upright, and settle.
    const float lean = side * WOBBLE_DEGREES * std::sin(u * 3.0f * 3.14159265f) * (1.0f - u);
    model->SetLocalRotation(engine::Quaternion::Euler(lean, 0.0f, lean * 0.5f));
  }).SetTarget(model);
}

void Breakable::PlayCollapse() {
  if (transform()->childCount() == 0) return;
  // Away from the beaver, who is nearly always the one that broke it.
  const Player* p = player();
  const Character* body = p ? p->Character() : nullptr;
  // With no player body the blow comes from the breakable's own position; if that leaves no
  // horizontal direction, the fall goes forward.
  const engine::Vector3 from = body ? body->transform()->position() : transform()->position();
  Collapse::Play(_collapse, *transform()->GetChild(0), transform()->parent(), from);
}

void Breakable::PlayHitSound() {
  const Player* p = player();
  const Character* body = p ? p->Character() : nullptr;
  if (!body) return;
  const float d = engine::Vector3::Distance(transform()->position(), body->transform()->position());
  if (d >= SOUND_DISTANCE) return;
  auto* vt = vtManager();
  if (!vt || !vt->soundManager) return;
  const std::string sound = "Axe" + std::to_string(engine::Random::Range(1, 3));
  // Volume fades linearly with distance: 1 beside the player's body, 0.6 at 2 units, and nothing
  // from 5 units on.
  vt->soundManager->PlayEffect(sound, 1.0f - d / SOUND_DISTANCE, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

// Only marks it dead and starts the restore timer; hiding the model and throwing pickups are left
// to Damage.
void Breakable::Kill() {
  _isDead = true;
  InvokeCallback(
      _restoreDuration, [this] { Restore(); }, false);
}

float Breakable::ThrowFactor(int index) {
  // The integer division makes steps: indexes 0 to 3 give factor 1, 4 to 7 about 1.26, and 8
  // upwards about 1.47.
  const int k = std::min(index, 10) / 4;
  return 1.0f + std::log(1.0f + 0.3f * static_cast<float>(k));
}

void Breakable::SpawnPickup(engine::Vector3 p) {
  if (!_pickup || !_pickup->Root()) return;
  // Above the foot: on a slope the foot is partly in the ground, and a piece started under the
  // ground's surface would fall through it.
  constexpr float ABOVE_FOOT = 0.35f;
  for (int i = 0; i < _pickupCount; ++i) {
    // Each piece starts half a unit above the one before, at 0.35, 0.85, 1.35 and so on, so they
    // do not all start inside each other.
    const engine::Vector3 at{engine::Random::Range(p.x - 0.5f, p.x + 0.5f),
                             p.y + ABOVE_FOOT + 0.5f * static_cast<float>(i),
                             engine::Random::Range(p.z - 0.5f, p.z + 0.5f)};
    engine::GameObject* copy =
        engine::Instantiate(*_pickup->Root(), at, engine::Quaternion::Identity(), transform()->parent());
    if (Pickup* pickup = copy->GetComponent<Pickup>()) pickup->SetForce(ThrowFactor(i));
  }
}

void Breakable::Restore() {
  _isDead = false;
  _health = _initHealth;
  Enable(true);
  Pop();
}

// Touches the collider and the first child, not this component, so a broken breakable stays in the
// enabled set and searches of that set need IsDead to tell it apart.
void Breakable::Enable(bool enable) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enable);
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(enable);
}

void Breakable::Pop() {
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3::Zero());
  const engine::Vector3 settled = _initScale;
  // Grows to 1.2 times the stored size, then settles back to it. Using _initScale rather than the
  // current scale keeps repeated pops from changing the final size.
  engine::Tweens::Scale(*t, settled * POP_OVERSHOOT, POP_GROW).OnComplete([t, settled] {
    engine::Tweens::Scale(*t, settled, POP_SETTLE);
  });
}

}  // namespace Vantor
