/*
 * Repeats DoCTA while enabled, each round combining a fade-in, a scale pop and a delayed fade-out.
 * The repeat runs under the REPEAT name, which is how OnDisable cancels it.
 */
#include "src/ui/ResourceCTA.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteRenderer.h"

namespace Vantor {

void ResourceCTA::Describe(engine::ComponentFields<ResourceCTA>& f) {
  f.Field("_cta", &ResourceCTA::_cta).Field("_animDuration", &ResourceCTA::_animDuration);
}

void ResourceCTA::Awake() {
  VtBehaviour::Awake();
  _sprite = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void ResourceCTA::OnEnable() {
  // With the default duration a round takes 0.75 + 0.2 = 0.95 s, and the first one starts without
  // delay.
  InvokeRepeating(REPEAT, 0.0f, _animDuration + FADE_SECONDS, [this] { DoCTA(); });
}

void ResourceCTA::OnDisable() {
  CancelInvoke(REPEAT);
  if (_cta) _cta->SetActive(false);
}

void ResourceCTA::DoCTA() {
  if (_sprite) engine::Tweens::Fade(*_sprite, 1.0f, FADE_SECONDS);
  if (_cta) {
    engine::Transform& pop = *_cta->transform();
    pop.SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(pop, POP_SCALE, _animDuration);
  }
  engine::Ref<engine::SpriteRenderer> sprite = _sprite;
  // The fade-out begins at 0.75 - 0.2 = 0.55 s, so it ends together with the pop and leaves 0.2 s
  // of pause.
  InvokeCallback(
      _animDuration - FADE_SECONDS,
      [sprite] {
        if (sprite) engine::Tweens::Fade(*sprite, 0.0f, FADE_SECONDS);
      },
      false);
}

}  // namespace Vantor
