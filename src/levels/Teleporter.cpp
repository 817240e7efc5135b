/*
 * Sends a body that enters the trigger to the paired pad through a chain of delayed steps: shrink,
 * move, wait, grow. _currentRigidbody marks the body in transit from its entry until it has grown
 * back, and the destination's collider is switched off meanwhile. The optional dam link only
 * shifts the pad's height, on the dam's load and level-up events.
 */
#include "src/levels/Teleporter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "src/construction/DamController.h"
#include "src/core/VtManager.h"
#include "src/services/SoundManager.h"

namespace Vantor {

void Teleporter::Describe(engine::ComponentFields<Teleporter>& f) {
  f.Field("_nextTeleporter", &Teleporter::_nextTeleporter)
      .Field("_teleportOffset", &Teleporter::_teleportOffset)
      .Field("_followDam", &Teleporter::_followDam);
}

void Teleporter::Awake() {
  VtBehaviour::Awake();
  _dam = GetComponentInParent<DamController>(true);
  _collider = GetComponent<engine::Collider>();
  _startPos = transform()->localPosition();
  if (_followDam && _dam) {
    _dam->OnLoaded.Subscribe(GetLifetime(), [this] { SetLevel(); });
    _dam->OnLevelUp.Subscribe(GetLifetime(), [this](float) { SetLevel(); });
  }
}

void Teleporter::SetLevel() {
  if (!_dam) return;
  // Counts from the position stored in Awake, not the present one, so repeated calls do not add
  // up.
  transform()->SetLocalPosition(_startPos + engine::Vector3::Up() * static_cast<float>(_dam->ActualStep()) *
                                                DamController::STEP_HEIGHT);
}

void Teleporter::OnTriggerEnter(engine::Collider& other) {
  auto* body = other.GetComponent<engine::Rigidbody>();
  // The body already in transit is ignored, so its own trigger events cannot start a second trip.
  if (!body || body == _currentRigidbody.Get()) return;
  engine::Vector3 toBody = body->transform()->position() - transform()->position();
  engine::Vector3 n = toBody.Magnitude() > 0.00001f ? toBody / toBody.Magnitude() : engine::Vector3{};
  // Height is dropped, so only the sideways approach counts. A body level with the pad on its +x
  // side, moving at (-2, 0, 0), has h = (1, 0, 0) and u = (-1, 0, 0), a dot product of -1, and is
  // sent.
  const engine::Vector3 h{n.x, 0.0f, n.z};
  const engine::Vector3 v = body->velocity();
  const engine::Vector3 u = v.Magnitude() > 0.00001f ? v / v.Magnitude() : engine::Vector3{};
  // Only a body heading for the centre is sent; one leaving or standing still stays.
  if (engine::Vector3::Dot(h, u) >= 0.0f) return;
  _currentRigidbody = body;
  Teleport(*body);
  Quillon::VtManager* root = vtManager();
  if (Quillon::SoundManager* sound = root ? root->soundManager.Get() : nullptr) {
    sound->PlayEffect("Splash", 0.8f, engine::Random::Range(0.8f, 1.2f), transform(), 40.0f, false, "", 0.03f);
  }
}

void Teleporter::Teleport(engine::Rigidbody& body) {
  engine::Ref<engine::Rigidbody> sent(&body);
  engine::Ref<Teleporter> self(this);
  engine::Ref<Teleporter> destination = _nextTeleporter;
  engine::Tweens::Scale(*body.transform(), 0.0f, SHRINK_SECONDS).OnComplete([this, sent, self, destination] {
    if (!self || !sent) return;
    // With no paired pad the body is not moved, but still shrinks and grows back.
    if (destination) {
      sent->transform()->SetPosition(destination->transform()->position() + destination->TeleportOffset());
    }
    InvokeCallback(
        HIDDEN_SECONDS,
        [this, sent] {
          if (!sent) return;
          engine::Tweens::Scale(*sent->transform(), 1.0f, GROW_SECONDS)
              .OnComplete([self = engine::Ref<Teleporter>(this)] {
                if (self) self->_currentRigidbody = nullptr;
              });
        },
        false);
  });
  // The collider goes off as the shrink starts and stays off for 1 second. The trip takes about
  // 0.2 + 0.1 + 0.2 = 0.5 seconds, so the body is back at full size before the pad reacts again.
  if (destination && destination->_collider) {
    engine::Ref<engine::Collider> deaf = destination->_collider;
    deaf->SetEnabled(false);
    InvokeCallback(
        DEAF_SECONDS,
        [deaf] {
          if (deaf) deaf->SetEnabled(true);
        },
        false);
  }
}

}  // namespace Vantor
