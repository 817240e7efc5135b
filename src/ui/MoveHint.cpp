#include "src/ui/MoveHint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "src/core/DataManager.h"
#include "src/player/UiJoystick.h"

namespace Vantor {

void MoveHint::Describe(engine::ComponentFields<MoveHint>& f) { f.Field("_joystick", &MoveHint::_joystick); }

void MoveHint::Start() {
  DataManager* data = dataManager();
  if (!data || !_joystick || data->GetInt(SHOWN_KEY, 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  data->SetInt(SHOWN_KEY, 1);
  engine::Ref<engine::GameObject> hint(gameObject());
  _joystick->onMove.Subscribe(GetLifetime(), [hint](engine::Vector2, UiJoystick::e_Action action) {
    if (hint && action == UiJoystick::e_Action::BEGAN) hint->SetActive(false);
  });
}

}  // namespace Vantor
