#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/scene/LiveSet.h"
#include "src/core/ItemType.h"
#include "src/core/VtBehaviour.h"
#include "src/resources/Collapse.h"

namespace engine {
template <class C>
class ComponentFields;
class Prefab;
}  // namespace engine

namespace Vantor {

// A tree, rock, crystal or bush: it shakes when hit, breaks when its hit points run out, throws
// out pickups of its resource and grows back after a while. Its collider carries the tag
// "Breakable"; its first child is the visible model.
class Breakable : public VtBehaviour {
 public:
  static constexpr float SOUND_DISTANCE = 5.0f;
  // A hit rocks the model about its base, on top of the shake.
  static constexpr float WOBBLE_DEGREES = 9.0f;
  static constexpr float WOBBLE_SECONDS = 0.45f;
  // The most pieces one break may throw, whatever the data or the multiplier says.
  static constexpr int MAX_PICKUPS = 64;

  // Scene values.
  float _health = 3.0f;
  int _pickupCount = 3;
  float _restoreDuration = 60.0f;
  // A template whose root carries a Pickup: its kind is this breakable's resource.
  std::shared_ptr<engine::Prefab> _pickup;
  // How the model goes when it breaks; the breakable is broken at once whatever it shows.
  CollapseStyle _collapse = CollapseStyle::Vanish;

  static void Describe(engine::ComponentFields<Breakable>& f);
  // Every enabled breakable of the world, for searches that must not walk the hierarchy.
  static const engine::LiveSet<Breakable>& Enabled() { return s_enabled; }

  int PickupCount() const { return _pickupCount; }
  ItemType _ItemType() const;
  bool IsDead() const { return _isDead; }
  float InitHealth() const { return _initHealth; }

  // One hit; true if this hit broke it. A broken breakable ignores hits.
  virtual bool Damage(float damage);
  virtual void Restore();
  void SetPickupCount(int multiplier);
  void Kill();
  void SpawnPickup(engine::Vector3 position);
  void Enable(bool enable);
  void Pop();

  // 1 + ln(1 + 0.3 k), k = floor(min(i, 10) / 4): later pickups of a big yield fly farther.
  static float ThrowFactor(int index);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline engine::LiveSet<Breakable> s_enabled;

  void PlayHitSound();
  void PlayCollapse();
  void Wobble();

  bool _isDead = false;
  float _initHealth = 3.0f;
  engine::Vector3 _initScale = engine::Vector3::One();
  int _startPickupCount = 3;
  int _hits = 0;  // the wobble leans the other way each hit
};

}  // namespace Vantor
