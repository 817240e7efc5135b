#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/LiveSet.h"
#include "engine/scene/Ref.h"
#include "src/core/ItemType.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
class Rigidbody;
}  // namespace engine

namespace Vantor {

// A resource token thrown out by a breakable: it hops away, can be pulled in after half a
// second, and vanishes after 20 s if nobody takes it. Its collider carries the tag "Pickup".
class Pickup : public VtBehaviour {
 public:
  static constexpr float GRAB_DELAY = 0.5f;
  static constexpr float LIFETIME = 20.0f;

  // Scene values.
  ItemType _prefab_inventory = ItemType::Wood;
  float _forcePower = 5.0f;

  static void Describe(engine::ComponentFields<Pickup>& f);
  // Every enabled token of the world, for searches that must not walk the hierarchy.
  static const engine::LiveSet<Pickup>& Enabled() { return s_enabled; }

  bool CanGrab() const { return _canGrab; }
  void SetCanGrab(bool canGrab) { _canGrab = canGrab; }
  // Scales the hop; called by the breakable before the token starts.
  void SetForce(float factor) { _forcePower *= factor; }
  // Flies to position over duration and is gone; it can no longer be found by a pull.
  void Grab(float duration, engine::Vector3 position);
  void Delete();
  ItemType InventoryPrefab() const { return _prefab_inventory; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // A piece stops where it lands rather than sliding or rolling out of the beaver's reach.
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  static inline engine::LiveSet<Pickup> s_enabled;

  engine::Ref<engine::Rigidbody> _rb;
  bool _canGrab = false;
};

}  // namespace Vantor
