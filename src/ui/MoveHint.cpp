/*
 * Hides its object at Start if the stored flag is set, and otherwise waits for the joystick to
 * report BEGAN, then sets the flag and hides it.
 */
#include "src/ui/MoveHint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "src/core/DataManager.h"
#include "src/player/UiJoystick.h"

namespace Vantor {

void MoveHint::Describe(engine::ComponentFields<MoveHint>& f) { f.Field("_joystick", &MoveHint::_joystick); }

void MoveHint::Start() {
  DataManager* data = dataManager();
  // Without a joystick nothing could dismiss the hint, and without a store nothing could remember
  // it, so either one missing hides it.
  if (!data || !_joystick || data->GetInt(MOVED_KEY, 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Ref<engine::GameObject> hint(gameObject());
  engine::Ref<DataManager> store(data);
  _joystick->onMove.Subscribe(GetLifetime(), [hint, store](engine::Vector2, UiJoystick::e_Action action) {
    if (action != UiJoystick::e_Action::BEGAN) return;
    if (store) store->SetInt(MOVED_KEY, 1);
    if (hint) hint->SetActive(false);
  });
}

}  // namespace Vantor
