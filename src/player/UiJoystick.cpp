/*
 * Turns a pan gesture into a drawn joystick and a stream of move events. Awake registers a
 * recogniser whose updates reach OnPan, which records the start and current points and passes a
 * phase to UpdateUI. UpdateUI places the base and knob and raises onMove, so the drawing and the
 * reported deflection come from the same two points.
 */
#include "src/player/UiJoystick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/PanGesture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Vantor {

namespace {
// Compares squared lengths and returns vectors within the radius unchanged, so a zero vector is
// not normalised.
engine::Vector2 ClampLength(engine::Vector2 v, float r) { return v.SqrMagnitude() <= r * r ? v : v.Normalized() * r; }
}  // namespace

// Subscribers, the recogniser and a drag in progress stay with the source.
UiJoystick::UiJoystick(const UiJoystick& other)
    : VtBehaviour(other), isStatic(other.isStatic), iBg(other.iBg), iPoint(other.iPoint) {}

void UiJoystick::Describe(engine::ComponentFields<UiJoystick>& f) {
  f.Field("isStatic", &UiJoystick::isStatic).Field("iBg", &UiJoystick::iBg).Field("iPoint", &UiJoystick::iPoint);
}

void UiJoystick::Awake() {
  VtBehaviour::Awake();
  iBg->gameObject()->SetActive(false);
  _pan = std::make_shared<engine::PanGesture>();
  _pan->SetThreshold(0.0f);
  _pan->OnStateUpdated.Subscribe(GetLifetime(), [this](engine::GestureRecognizer& g) { OnPan(g); });
  engine::GestureSystem::Instance()->AddRecognizer(_pan);
}

void UiJoystick::OnDestroy() {
  VtBehaviour::OnDestroy();
  _pan.reset();  // the gesture system holds it weakly: it stops being fed
}

float UiJoystick::GetMaxDistance() const { return MAX_DISTANCE * ScreenScaleH(); }

void UiJoystick::OnPan(engine::GestureRecognizer& gesture) {
  if (!gameObject()->activeInHierarchy()) return;
  switch (gesture.state()) {
    case engine::GestureState::Began:
      // Set before UpdateUI, which shows or hides the base by this flag.
      _isPan = true;
      _startPos = _pos = gesture.focus();
      UpdateUI(e_Action::BEGAN);
      break;
    case engine::GestureState::Executing:
      _pos = gesture.focus();
      UpdateUI(e_Action::EXECUTING);
      break;
    case engine::GestureState::Ended:
      if (!_isPan) return;  // an end without its begin
      _isPan = false;
      UpdateUI(e_Action::ENDED);
      break;
    default: break;
  }
}

void UiJoystick::UpdateUI(e_Action action) {
  iBg->gameObject()->SetActive(_isPan);
  const float r = GetMaxDistance();
  // The base trails the thumb at the radius, unless the joystick is static.
  if (!isStatic && engine::Vector2::Distance(_startPos, _pos) > r) _startPos = _pos + ClampLength(_startPos - _pos, r);
  // With a radius of 300, a base at x = 0 and a thumb at x = 400, the base has by now moved to x =
  // 100.
  iBg->transform()->SetPosition({_startPos.x, _startPos.y, 0.0f});
  const engine::Vector2 knob = _startPos + ClampLength(_pos - _startPos, r);
  iPoint->transform()->SetPosition({knob.x, knob.y, 0.0f});
  // Dividing by the screen scale makes the deflection independent of resolution: at a scale of
  // 1.5, a 150-pixel drag gives 150 / 1.5 / 200 = 0.5. Only the knob is clamped, so a static
  // joystick dragged 600 pixels reports 2 and listeners must limit it themselves.
  onMove.Raise((_pos - _startPos) / ScreenScaleH() / MAX_DISTANCE, action);
}

}  // namespace Vantor
