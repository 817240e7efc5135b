#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "src/core/ItemType.h"
#include "src/core/VtBehaviour.h"
#include "src/resources/BreakItem.h"

namespace engine {
template <class C>
class ComponentFields;
class Collider;
class Prefab;
class Transform;
}  // namespace engine

namespace Vantor {

class Breakable;

// The breaking tool of a body: every frame it hits whatever breakable touches its break point, at
// most once per break rate, and it can hit everything in a radius at once (the shock wave).
class BreakBehaviour : public VtBehaviour {
 public:
  static constexpr float BREAK_POINT_RADIUS = 0.5f;
  static constexpr float EFFECT_SECONDS = 2.0f;
  static constexpr float RADIUS_DAMAGE = 10.0f;
  static constexpr float RAGE_RATE_DIVISOR = 1.5f;
  static constexpr float RAGE_DAMAGE_FACTOR = 2.0f;

  // Scene values.
  float _breakRate = 0.5f;
  float _damage = 1.0f;
  engine::Ref<engine::Transform> _breakPoint;
  std::shared_ptr<engine::Prefab> _fxHit;
  std::shared_ptr<engine::Prefab> _fxBreak;
  std::vector<BreakItem> _breakItems;

  engine::Event<> OnBreak;
  engine::Event<> OnBreakComplete;

  static void Describe(engine::ComponentFields<BreakBehaviour>& f);

  BreakBehaviour() = default;
  // A copy keeps the settings only.
  BreakBehaviour(const BreakBehaviour& other);

  float Damage() const { return _damage; }
  void SetDamage(float damage) { _damage = damage; }
  float BreakRate() const { return _breakRate; }
  void SetBreakRate(float rate) { _breakRate = rate; }
  float DefaultBreakRate() const { return _defaultBreakRate; }

  void BreakInRadius(float radius);
  // The kind must be one of _breakItems.
  void SetItemMultiplier(ItemType itemType, int multiplier);
  void StartRage();
  void StopRage();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyMultiplier(Breakable& breakable) const;
  void SpawnEffect(const std::shared_ptr<engine::Prefab>& fx, engine::Transform* parent) const;
  engine::Vector3 BreakPointPosition() const;

  std::map<ItemType, BreakItem> _breakItemDic;
  double _breakTime = 0.0;
  float _defaultBreakRate = 0.5f;
  std::vector<engine::Collider*> _overlap;
};

}  // namespace Vantor
