#include "tools/scenegen/GuidanceUi.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/MenuGame.h"
#include "src/ui/MoveHint.h"
#include "src/ui/RotationFreeze.h"
#include "src/ui/TargetIndicator.h"
#include "src/ui/Tutorial.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;
using engine::Vector2;

namespace {
// How far from the screen's middle the arrow sits (reference pixels): near the edge of a phone's
// width, clear of the beaver.
constexpr float ARROW_RADIUS = 430.0f;
// Where the camera rig shows the beaver, below the screen's middle.
constexpr float BEAVER_ON_SCREEN_Y = -230.0f;
}  // namespace

void AddGuidance(engine::Scene& scene, Vantor::MenuGame& hud, const UiBuilder& ui) {
  // The widget turns about the screen's middle; its first child is the arrow, out at the edge.
  engine::RectTransform* widget =
      ui.Element("TargetIndicator", hud.transform(), {0.5f, 0.5f}, {0, BEAVER_ON_SCREEN_Y}, {10, 10});
  widget->transform()->SetSiblingIndex(1);  // above the joystick, under the buttons
  engine::RectTransform* arrow = ui.Element("Arrow", widget->transform(), {0.5f, 0.5f}, {0, ARROW_RADIUS}, {10, 10});
  engine::Image* tip =
      ui.Panel("Tip", arrow->transform(), {0.5f, 0.5f}, {0, 190}, {240, 170}, Color::FromBytes(255, 193, 7), false);
  tip->SetSprite(ui.arrow);
  tip->SetRaycastTarget(false);
  engine::Image* bubble = ui.Panel("Bubble", arrow->transform(), {0.5f, 0.5f}, {0, 0}, {250, 250},
                                   Color::FromBytes(62, 39, 35, 235), false);
  bubble->SetSprite(ui.circle);
  bubble->SetRaycastTarget(false);
  // The icon reads upright whichever way the arrow points.
  bubble->gameObject()->AddComponent<Vantor::RotationFreeze>();
  engine::Image* icon = ui.Panel("Icon", bubble->transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}, Color::White(), false);
  icon->SetRaycastTarget(false);

  auto* indicator = hud.gameObject()->AddComponent<Vantor::TargetIndicator>();
  indicator->_indicator = widget->gameObject();
  indicator->_icon = icon;
  hud.targetIndicator = indicator;
  engine::GameObject::CreateIn(scene, "Tutorial")->AddComponent<Vantor::Tutorial>();

  engine::Image* hint =
      ui.Panel("MoveHint", hud.transform(), {0.5f, 0.0f}, {0, 760}, {900, 170}, Color{0, 0, 0, 0.45f}, true);
  hint->SetRaycastTarget(false);
  ui.Label("Label", hint->transform(), "Drag anywhere to move", 72, Color::White());
  hint->gameObject()->AddComponent<Vantor::MoveHint>()->_joystick = hud.uiJoystick;
}

}  // namespace scenegen
