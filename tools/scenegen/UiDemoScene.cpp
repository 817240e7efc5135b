/*
 * Builds one demonstration scene in memory and writes it out. WriteUiDemoScene makes the scene,
 * its camera and a HUD canvas, then hands the canvas's transform to four builders, each of which
 * hangs one group of widgets from it and wires their components together. The builders keep no
 * state between them; they share the UiBuilder and its sprites. Writing comes last, so that the
 * scene already holds all the groups.
 */
#include "tools/scenegen/UiDemoScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/ui/AutoFill.h"
#include "src/ui/AutoScale.h"
#include "src/ui/CountLabel.h"
#include "tools/scenegen/SceneOutput.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/kit/Kit.h"

namespace scenegen {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Color SKY = Color::FromBytes(120, 196, 235);
constexpr Color PANEL = Color::FromBytes(40, 52, 70, 220);
constexpr Color LEAF = Color::FromBytes(76, 175, 80);
constexpr Color WOOD = Color::FromBytes(230, 150, 60);
constexpr Vector2 CENTER{0.5f, 0.5f};

struct Card {
  const char* name;
  Color colour;
};
constexpr Card CARDS[] = {{"FLY", Color::FromBytes(239, 83, 80)},
                          {"RAGE", Color::FromBytes(255, 202, 40)},
                          {"QUAKE", Color::FromBytes(66, 165, 245)},
                          {"GIFT", Color::FromBytes(171, 71, 188)}};

// An arrow pointing up: a triangle head over a shaft (positive inside, over [-1, 1]^2).
float Arrow(float u, float v) {
  // The head is where three edges are all positive: v above -0.1, and below two slanted sides that
  // meet at (0, 0.95). At its base the half-width is 1.05 / 1.7, about 0.62. A slanted side
  // changes by about 1.97 per unit of distance, so the factor 0.5 brings it close to a true
  // distance.
  const float head = std::min(v + 0.1f, std::min(0.95f - v - 1.7f * u, 0.95f - v + 1.7f * u)) * 0.5f;
  // The shaft runs from v = -0.9 to 0.15 and so overlaps the head, which starts at -0.1. Its top
  // end stays hidden: the head still reaches 0.47 to each side there, against the shaft's 0.28.
  const float shaft = std::min(0.28f - std::fabs(u), std::min(v + 0.9f, 0.15f - v));
  return std::max(head, shaft);
}

void BuildCamera(engine::Scene& scene) {
  GameObject* go = GameObject::CreateIn(scene, "Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClear::SolidColor);
  camera->SetBackgroundColor(SKY);
}

// The resource counter at the top and the button under it all that raises it.
void BuildCounter(engine::Transform* hud, const UiBuilder& ui) {
  engine::Image* panel = ui.Panel("Counter", hud, {0.5f, 1.0f}, {0, -170}, {760, 200}, PANEL, false);
  ui.Panel("Icon", panel->transform(), {0.0f, 0.5f}, {110, 0}, {140, 140}, WOOD, false)->SetSprite(ui.circle);
  engine::Text* count = ui.Label("Count", panel->transform(), "7/20", 120, Color::White());
  // The icon is centred 110 from the left and is 140 wide, so it ends at 180; the inset of 200
  // keeps the number clear of it.
  count->rectTransform()->Stretch(200.0f, 0.0f, 40.0f, 0.0f);
  auto* counter = count->gameObject()->AddComponent<Vantor::CountLabel>();
  counter->_label = count;
  // These match the label's starting text, 7/20; change them together.
  counter->_count = 7;
  counter->_max = 20;

  engine::Button* build = ui.Button("Build", hud, {0.5f, 0.0f}, {0, 330}, {620, 220}, LEAF, "BUILD");
  build->GetComponent<engine::Image>()->SetSprite(nullptr);
  build->GetComponentInChildren<engine::Text>()->SetFontSize(110);
  // The cast is unchecked: it holds because the listener's target is counter itself.
  build->onClick().AddPersistentListener(counter, "Add",
                                         [](engine::Component& c) { static_cast<Vantor::CountLabel&>(c).Add(); });
}

// A cooldown clock that goes round, and a pulsing arrow under it.
void BuildCooldownAndArrow(engine::Transform* hud, const UiBuilder& ui) {
  const auto pointer = ui.output.Sprite("Sprites/Demo/Arrow", 96, Arrow);
  engine::Image* clock = ui.Panel("Cooldown", hud, {1.0f, 1.0f}, {-150, -450}, {200, 200}, PANEL, false);
  clock->SetSprite(ui.circle);
  // 170 inside the clock's 200 leaves a rim of 15 all round.
  engine::Image* fill = ui.Panel("Fill", clock->transform(), CENTER, {0, 0}, {170, 170}, LEAF, false);
  fill->SetSprite(ui.circle);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fill->SetFillOrigin(2);
  fill->SetFillAmount(0.0f);
  // The component sits on the clock but works on its child, so the image has to be handed to it.
  auto* round = clock->gameObject()->AddComponent<Vantor::AutoFill>();
  round->_image = fill;
  round->_duration = 3.0f;

  engine::Image* arrow =
      ui.Panel("Arrow", hud, {0.5f, 1.0f}, {0, -520}, {220, 220}, Color::FromBytes(255, 235, 59), false);
  arrow->SetSprite(pointer);
  arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
  auto* pulse = arrow->gameObject()->AddComponent<Vantor::AutoScale>();
  pulse->_endScale = 1.2f;
  pulse->_duration = 0.75f;
}

// A row of power cards in a scroll view; the next card peeks in at the right.
void BuildCards(engine::Transform* hud, const UiBuilder& ui) {
  // A card's width of 640 and a gap of 60.
  constexpr float STEP = 700.0f;
  constexpr int COUNT = static_cast<int>(std::size(CARDS));
  engine::Image* view = ui.Panel("Cards", hud, CENTER, {0, 120}, {900, 560}, PANEL, false);
  // The content is 2840 wide in a view of 900; the mask cuts off what runs over.
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content =
      ui.Element("Content", view->transform(), {0.0f, 0.5f}, {0, 0}, {STEP * COUNT + 40.0f, 560});
  // With the pivot on the left edge, position 0 puts the content's left edge on the view's. The
  // position is set again afterwards because it is the pivot that it places.
  content->SetPivot({0.0f, 0.5f});
  content->SetAnchoredPosition({0.0f, 0.0f});
  for (int i = 0; i < COUNT; ++i) {
    // The first card spans 40 to 680 and the second starts at 740, so 160 of it shows in the 900
    // view. The last ends at 2780, 60 short of the content's end.
    engine::Image* card = ui.Panel(CARDS[i].name, content->transform(), {0.0f, 0.5f}, {360.0f + STEP * i, 0},
                                   {640, 480}, CARDS[i].colour, false);
    card->gameObject()->AddComponent<engine::Button>();
    ui.Label("Name", card->transform(), CARDS[i].name, 110, Color::White());
  }
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontalNormalizedPosition(0.0f);
}

// The zoom slider and the sound toggle.
void BuildSliderAndToggle(engine::Transform* hud, const UiBuilder& ui) {
  engine::Image* track = ui.Panel("Zoom", hud, CENTER, {0, -330}, {900, 60}, PANEL, false);
  engine::RectTransform* fillArea = ui.Fill("Fill Area", track->transform());
  engine::Image* fill = ui.Fill("Fill", fillArea->transform())->gameObject()->AddComponent<engine::Image>();
  fill->SetColor(WOOD);
  engine::Image* handle =
      ui.Panel("Handle", fillArea->transform(), {0.0f, 0.5f}, {0, 0}, {110, 110}, Color::White(), false);
  handle->rectTransform()->SetSizeDelta({110.0f, 50.0f});  // the track is 60 high: 110 in all
  handle->SetSprite(ui.circle);
  auto* zoom = track->gameObject()->AddComponent<engine::Slider>();
  zoom->SetFillRect(fill->rectTransform());
  zoom->SetHandleRect(handle->rectTransform());
  // Set after both rects, so that the slider has them to place: 0.6 of the track's 900 is 540.
  zoom->SetValue(0.6f);

  engine::Image* box = ui.Panel("Sound", hud, {0.0f, 0.0f}, {170, 170}, {140, 140}, PANEL, false);
  engine::Image* check = ui.Panel("Check", box->transform(), CENTER, {0, 0}, {90, 90}, LEAF, false);
  check->SetSprite(ui.circle);
  // The toggle is on the box, so the whole 140 square takes the tap and not just the 90 dot.
  box->gameObject()->AddComponent<engine::Toggle>()->SetGraphic(check);
}

}  // namespace

void WriteUiDemoScene(Kit& kit) {
  const UiBuilder& ui = kit.ui;
  auto scene = kit.out.NewScene("UiDemo");
  BuildCamera(*scene);
  engine::Transform* hud = ui.ScreenCanvas(*scene, "HUD", 0)->transform();
  BuildCounter(hud, ui);
  BuildCooldownAndArrow(hud, ui);
  BuildCards(hud, ui);
  BuildSliderAndToggle(hud, ui);
  kit.out.WriteScene("Scenes/UiDemo", *scene);
}

}  // namespace scenegen
