#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "src/core/VtBehaviour.h"

namespace engine {
template <class C>
class ComponentFields;
}

namespace Vantor {

class DamController;

// A pad paired with another: a body walking onto it towards its centre shrinks, reappears on the
// paired pad and grows back. A pad may ride up with its dam.
class Teleporter : public VtBehaviour {
 public:
  static constexpr float SHRINK_SECONDS = 0.2f;
  static constexpr float HIDDEN_SECONDS = 0.1f;
  static constexpr float GROW_SECONDS = 0.2f;
  // The arriving body must not be sent straight back.
  static constexpr float DEAF_SECONDS = 1.0f;

  engine::Ref<Teleporter> _nextTeleporter;
  engine::Vector3 _teleportOffset;
  bool _followDam = false;

  static void Describe(engine::ComponentFields<Teleporter>& f);

  engine::Collider* _Collider() const { return _collider.Get(); }
  engine::Vector3 TeleportOffset() const { return _teleportOffset; }
  engine::Rigidbody* currentRigidbody() const { return _currentRigidbody.Get(); }

  void SetLevel();
  void Teleport(engine::Rigidbody& body);
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<DamController> _dam;
  engine::Vector3 _startPos;
  engine::Ref<engine::Rigidbody> _currentRigidbody;
  engine::Ref<engine::Collider> _collider;
};

}  // namespace Vantor
