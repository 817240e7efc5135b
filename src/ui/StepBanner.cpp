/*
 * Pops up a label when the watched dam finishes a step. Update looks up the dam each frame, moves
 * the subscription when it changes and takes the label down once its time is up. The dam's
 * OnLevelUp leads to Show, which writes and animates the label and sets _hideAt, the deadline
 * Update checks.
 */
#include "src/ui/StepBanner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/construction/DamController.h"
#include "src/game/Game.h"
#include "src/levels/Map.h"

namespace Vantor {

void StepBanner::Describe(engine::ComponentFields<StepBanner>& f) { f.Field("label", &StepBanner::_label); }

std::string StepBanner::Line(int finished, int stepCount) {
  // Line(2, 5) gives "Step 2/5" and Line(5, 5) gives "Dam done!".
  if (finished >= stepCount) return "Dam done!";
  return "Step " + std::to_string(finished) + "/" + std::to_string(stepCount);
}

void StepBanner::Awake() {
  VtBehaviour::Awake();
  if (_label) _label->gameObject()->SetActive(false);
}

void StepBanner::Update() {
  const Game* g = game();
  // The current map's dam; an island with no chain of maps has its one dam in the scene.
  DamController* dam = g && g->map ? g->map->_dam.Get() : _watched.Get();
  // Without a map, a dam found once comes from _watched above, so this search repeats only while
  // none is known.
  if (!dam && !(g && g->map)) dam = engine::World::Current().FindFirst<DamController>();
  if (dam != _watched.Get()) {
    // The old dam is let go first, or its level-ups would still raise the banner.
    if (_watched) _watched->OnLevelUp.Unsubscribe(_subscription);
    _watched = dam;
    // A show lasts its seconds; a step restored at load raises 0 and shows nothing.
    if (dam)
      _subscription = dam->OnLevelUp.Subscribe(GetLifetime(), [this](float seconds) {
        if (seconds > 0.0f) Show(seconds);
      });
  }
  // A negative _hideAt means no hiding is due.
  if (_hideAt >= 0.0 && engine::Time::GameTimeDouble() >= _hideAt) {
    _hideAt = -1.0;
    if (_label) _label->gameObject()->SetActive(false);
  }
}

void StepBanner::Show(float seconds) {
  if (!_label || !_watched) return;
  _label->SetText(Line(_watched->ActualStep(), _watched->StepCount()));
  _label->gameObject()->SetActive(true);
  engine::Transform* t = _label->transform();
  // A step finished during an earlier pop would otherwise leave two tweens writing the same scale.
  engine::Tweens::Kill(static_cast<engine::Object*>(t));
  t->SetLocalScale(engine::Vector3::Zero());
  engine::Tweens::Scale(*t, POP_OVERSHOOT, POP_SECONDS).OnComplete([t] {
    engine::Tweens::Scale(*t, 1.0f, POP_SECONDS * 0.5f);
  });
  // A new show replaces the deadline: 2 s shown at 10 and again at 11 hides at 13, not 12.
  _hideAt = engine::Time::GameTimeDouble() + seconds;
}

}  // namespace Vantor
