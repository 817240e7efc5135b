/*
 * Turns clicks on gear buttons into a lever animation and a position number. Awake looks up the
 * parts by name and routes the buttons to OnClick, which plays the move and raises onChange with
 * the number read from the button's name. SetLeverPosition goes through the same path, so a change
 * made from code is reported like a click.
 */
#include "src/player/UiGear.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantor {

namespace {
// Depth first: a child is tested before its own descendants, and a whole branch is searched before
// the next sibling.
engine::Transform* FindDescendant(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.children()) {
    if (child->name() == name) return child;
    if (engine::Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void UiGear::Awake() {
  VtBehaviour::Awake();
  engine::Transform& self = *transform();
  _iLever = self.Find("ILever")->GetComponent<engine::Image>();
  _iKms = self.Find("IKmh")->GetComponent<engine::Image>();
  _tKms = _iKms->transform()->Find("TKmh")->GetComponent<engine::Text>();
  _b0 = FindDescendant(self, "0")->GetComponent<engine::Button>();
  _gPositions = self.Find("GPositions")->gameObject();
  // The speed read-out stays hidden until the first SetKmh.
  _iKms->gameObject()->SetActive(false);
  std::vector<engine::Button*> buttons;
  GetComponentsInChildren(buttons, true);
  for (engine::Button* button : buttons) {
    button->onClick().AddListener(GetLifetime(), [this, button] { OnClick(*button); });
  }
}

void UiGear::OnClick(engine::Button& button) {
  engine::Transform& lever = *_iLever->transform();
  const engine::Vector3 to = button.transform()->position();
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.SetTarget(static_cast<engine::Object*>(&lever));
  // Between slots the lever passes through the neutral row.
  if (lever.position().x != to.x) {
    sequence.Append(engine::Tweens::MoveY(lever, _b0->transform()->position().y, SPEED));
    sequence.Append(engine::Tweens::MoveX(lever, to.x, SPEED));
  }
  // In the same column this is the only step; otherwise it is the third, after the move to neutral
  // height and the one across.
  sequence.Append(engine::Tweens::MoveY(lever, to.y, SPEED));
  sequence.Play();
  const std::string& name = button.name();
  int32_t position = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), position);
  // The whole name must be a number: "3" passes, while "3a" or an empty name raises no event.
  if (error != std::errc{} || end != name.data() + name.size()) {
    engine::Log::Error("game", "gear button \"" + name + "\" is not named by its position");
    return;
  }
  onChange.Raise(position);
}

void UiGear::SetLeverPosition(int n) {
  if (n < 1 || n > 6) return;
  std::vector<engine::Button*> positions;
  _gPositions->GetComponentsInChildren(positions, true);
  // The number is used as an index into the buttons found, so their order under GPositions must
  // match the positions, with neutral at index 0.
  if (static_cast<size_t>(n) < positions.size()) OnClick(*positions[static_cast<size_t>(n)]);
}

// Jumps straight to neutral, with no animation and no onChange.
void UiGear::Reset() { _iLever->transform()->SetPosition(_b0->transform()->position()); }

void UiGear::SetKmh(int kmh) {
  _iKms->gameObject()->SetActive(true);
  _tKms->SetText(std::to_string(kmh));
}

}  // namespace Vantor
