/*
 * Shows and hides one shared panel with a scale tween and ties its button to the site being shown.
 * _isDisplayed makes showing and hiding alternate, so one site's click listener is removed before
 * the next is added.
 */
#include "src/ui/UnlockCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "src/construction/Construction.h"
#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"

namespace Vantor {

void UnlockCanvas::Awake() {
  VtSingleton<UnlockCanvas>::Awake();
  _unlock = GetComponentInChildren<engine::Button>(true);
  gameObject()->SetActive(false);
}

void UnlockCanvas::Update() {
  if (!_unlock) return;
  auto* vt = vtManager();
  _unlock->SetInteractable(vt && vt->adsManager && vt->adsManager->IsRewardBasedVideo());
}

void UnlockCanvas::DisplayUnlock(Construction& construct, engine::Vector3 zonePoint) {
  if (_isDisplayed) return;
  _isDisplayed = true;
  if (_unlock) {
    // Held as a Ref because the site may be gone when the click comes.
    engine::Ref<Construction> site(&construct);
    _unlock->onClick().AddListener([site] {
      if (site) site->CompleteNow();
    });
  }
  engine::Transform* t = transform();
  // Ending a running hide tween before SetActive keeps its OnComplete from switching the newly
  // shown panel off.
  engine::Tweens::Complete(static_cast<engine::Object*>(t));
  gameObject()->SetActive(true);
  t->SetPosition(zonePoint + engine::Vector3{0.0f, Y_OFFSET, 0.0f});
  t->SetLocalScale(engine::Vector3::Zero());
  engine::Tweens::Scale(*t, SHOWN_SCALE, TWEEN_SECONDS);
}

void UnlockCanvas::HideUnclock() {
  if (!_isDisplayed) return;
  _isDisplayed = false;
  if (_unlock) _unlock->onClick().RemoveAllListeners();
  engine::Transform* t = transform();
  engine::Tweens::Complete(static_cast<engine::Object*>(t));
  // Starts the shrink from full size, whatever the ended tween left.
  t->SetLocalScale(engine::Vector3::One() * SHOWN_SCALE);
  engine::GameObject* panel = gameObject();
  engine::Tweens::Scale(*t, 0.0f, TWEEN_SECONDS).OnComplete([panel] { panel->SetActive(false); });
}

}  // namespace Vantor
