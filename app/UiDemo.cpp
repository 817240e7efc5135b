/*
 * Builds a sample game interface entirely in code and runs it with a chosen set of engine systems.
 * Small helpers create the images, panels and labels, with sprites computed from distance
 * functions instead of loaded from files. BuildUiDemo assembles them under one canvas and returns
 * pointers to the main widgets, while animation and the build button's counter carry on through
 * tweens and a listener. RunUiDemo adds the systems first, since the tweens start during the
 * build, and then hands over to the shared frame loop.
 */
#include "app/UiDemo.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace damworks {

using namespace engine;

namespace {

constexpr Color SKY = Color::FromBytes(120, 196, 235);
constexpr Color PANEL = Color::FromBytes(40, 52, 70, 220);
constexpr Color LEAF = Color::FromBytes(76, 175, 80);
constexpr Color WOOD = Color::FromBytes(230, 150, 60);
// Colours and names are paired by index, and the card loop and content width assume four of each.
constexpr Color CARD_COLOURS[] = {Color::FromBytes(239, 83, 80), Color::FromBytes(255, 202, 40),
                                  Color::FromBytes(66, 165, 245), Color::FromBytes(171, 71, 188)};
constexpr const char* CARD_NAMES[] = {"FLY", "RAGE", "QUAKE", "GIFT"};

// A white shape on transparency, anti-aliased by coverage: inside(x, y) over [-1, 1]^2 gives
// the signed distance in pixels-ish units (positive inside).
template <class Inside>
std::shared_ptr<Sprite> Shape(int size, Inside inside) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, so a shape comes out symmetrical: at size 96 the outermost
      // samples are -0.99 and 0.99.
      const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
      // Turns the distance into pixels (48 per unit at size 96) and centres a one-pixel ramp on
      // the edge. Distance 0 gives alpha 0.5, stored as 127; half a pixel inside is fully opaque,
      // half a pixel outside fully clear.
      const float a = Mathf::Clamp01(inside(u, v) * size * 0.5f + 0.5f);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Pure white, so that the image's own colour decides what is seen.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f);
    }
  }
  return Sprite::Create(std::make_shared<Texture>(size, size, std::move(rgba)));
}

std::shared_ptr<Sprite> Circle() {
  return Shape(96, [](float u, float v) { return 1.0f - std::sqrt(u * u + v * v); });
}

// An arrow pointing up: a triangle head over a shaft.
std::shared_ptr<Sprite> Arrow() {
  return Shape(96, [](float u, float v) {
    // The triangle has its base at v = -0.1 and its tip at 0.95. Its slanted edges change nearly
    // twice as fast as true distance, so halving keeps their smoothing about one pixel wide; the
    // base edge gets a softer ramp.
    const float head = std::min(v + 0.1f, std::min(0.95f - v - 1.7f * u, 0.95f - v + 1.7f * u)) * 0.5f;
    // The shaft runs from -0.9 up to 0.15, overlapping the head so that no gap shows where they
    // join.
    const float shaft = std::min(0.28f - std::fabs(u), std::min(v + 0.9f, 0.1f - v + 0.05f));
    // The larger of two inside distances is the union of the shapes.
    return std::max(head, shaft);
  });
}

// The anchor is a fraction of the parent's rectangle, (0, 0) being the bottom left and (1, 1) the
// top right; the position is an offset from that point.
RectTransform* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->SetAnchoredRect(anchor, position, size);
  return rt;
}

Image* Panel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color colour) {
  Image* image = Element(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
  image->SetColor(colour);
  return image;
}

// Fills the whole parent and centres its text there, so it needs no position of its own.
Text* Label(const char* name, Transform* parent, const char* text, int size, bool bold) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  Text* label = go->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::White());
  // The text lies over its button, so it must not take the presses meant for it.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

// The returned pointers refer to components in the scene and are not owned by the caller.
UiDemo BuildUiDemo() {
  UiDemo demo;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClear::SolidColor);
  camera->SetBackgroundColor(SKY);

  GameObject* root = GameObject::Create("HUD");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  Transform* hud = root->transform();

  // Resource counter at the top.
  Image* counterPanel = Panel("Counter", hud, {0.5f, 1.0f}, {0.0f, -170.0f}, {760.0f, 200.0f}, PANEL);
  Image* icon = Panel("Icon", counterPanel->transform(), {0.0f, 0.5f}, {110.0f, 0.0f}, {140.0f, 140.0f}, WOOD);
  icon->SetSprite(Circle());
  GameObject* counterText = GameObject::Create("Count", counterPanel->transform());
  // The icon is 140 wide and centred at 110, so it ends at 180; the inset of 200 keeps the text
  // clear of it.
  counterText->AddComponent<RectTransform>()->Stretch(200.0f, 0.0f, 40.0f, 0.0f);
  demo.counter = counterText->AddComponent<Text>();
  // Has to match the starting value of the button's count below, or the first press would make the
  // number jump.
  demo.counter->SetText("7/20");
  demo.counter->SetFontSize(120);
  demo.counter->SetBold(true);
  demo.counter->SetAlignment(TextAnchor::MiddleCenter);

  // Cooldown clock and a pulsing arrow under it.
  Image* clockBack = Panel("Cooldown", hud, {1.0f, 1.0f}, {-150.0f, -450.0f}, {200.0f, 200.0f}, PANEL);
  clockBack->SetSprite(Circle());
  demo.cooldown = Panel("Fill", clockBack->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f}, LEAF);
  demo.cooldown->SetSprite(Circle());
  demo.cooldown->SetFillMethod(FillMethod::Radial360);
  demo.cooldown->SetFillOrigin(2);
  demo.cooldown->SetFillAmount(0.0f);
  // Linear easing turns the wedge at a steady rate: half full after 1.5 seconds, full after 3.
  Tweens::FillAmount(*demo.cooldown, 1.0f, 3.0f).SetEase(Ease::Linear).SetLoops(-1);

  demo.arrow = Panel("Arrow", hud, {0.5f, 1.0f}, {0.0f, -520.0f}, {220.0f, 220.0f}, Color::FromBytes(255, 235, 59));
  demo.arrow->SetSprite(Arrow());
  demo.arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
  // Yoyo shrinks the arrow back the way it grew, where a plain repeat would snap from 1.2 to its
  // starting size.
  Tweens::Scale(*demo.arrow->transform(), 1.2f, 0.75f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  // A row of power cards in a scroll view; the next card peeks in at the right.
  constexpr float CARD_STEP = 700.0f;
  Image* view = Panel("Cards", hud, {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 560.0f}, PANEL);
  // Clips the row to the 900 wide view; without it all the cards would show across the screen.
  view->gameObject()->AddComponent<RectMask2D>();
  // The content is 4 * 700 + 40 = 2840 wide, leaving 1940 to scroll in a view of 900.
  RectTransform* content =
      Element("Content", view->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {CARD_STEP * 4 + 40.0f, 560.0f});
  // With the pivot on the left edge, position 0 lines the content up with the view's left side.
  // The position is set again afterwards because it is measured from the pivot.
  content->SetPivot({0.0f, 0.5f});
  content->SetAnchoredPosition({0.0f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    // The first card covers 40 to 680 and the second starts at 740, so 160 units of it are visible
    // at rest. The last ends at 2780, inside the content.
    Image* card = Panel(CARD_NAMES[i], content->transform(), {0.0f, 0.5f}, {360.0f + CARD_STEP * i, 0.0f},
                        {640.0f, 480.0f}, CARD_COLOURS[i]);
    card->gameObject()->AddComponent<Button>();
    Label("Name", card->transform(), CARD_NAMES[i], 110, true);
  }
  demo.cards = view->gameObject()->AddComponent<ScrollRect>();
  demo.cards->SetContent(content);
  // Comes after SetContent, as a normalized position only has meaning once there is content to
  // measure.
  demo.cards->SetHorizontalNormalizedPosition(0.0f);

  // Zoom slider and a sound toggle.
  Image* track = Panel("Zoom", hud, {0.5f, 0.5f}, {0.0f, -330.0f}, {900.0f, 60.0f}, PANEL);
  RectTransform* fillArea = Element("Fill Area", track->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Replaces the zero size given above: the area takes on the track's full rectangle, and the fill
  // does the same within it.
  fillArea->Stretch();
  Image* fill = Panel("Fill", fillArea->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, WOOD);
  fill->rectTransform()->Stretch();
  Image* handle = Panel("Handle", fillArea->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}, Color::White());
  handle->rectTransform()->SetSizeDelta({110.0f, 50.0f});  // the track is 60 high: 110 in all
  handle->SetSprite(Circle());
  demo.zoom = track->gameObject()->AddComponent<Slider>();
  demo.zoom->SetFillRect(fill->rectTransform());
  demo.zoom->SetHandleRect(handle->rectTransform());
  // Set after both rectangles are attached, so the starting value has a fill and a handle to act
  // on.
  demo.zoom->SetValue(0.6f);

  Image* box = Panel("Sound", hud, {0.0f, 0.0f}, {170.0f, 170.0f}, {140.0f, 140.0f}, PANEL);
  Image* check = Panel("Check", box->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, LEAF);
  check->SetSprite(Circle());
  demo.sound = box->gameObject()->AddComponent<Toggle>();
  // The check mark is the part that shows the toggle's state; the box behind it stays visible.
  demo.sound->SetGraphic(check);

  // The build button: each press adds one to the counter.
  Image* build = Panel("Build", hud, {0.5f, 0.0f}, {0.0f, 330.0f}, {620.0f, 220.0f}, LEAF);
  demo.build = build->gameObject()->AddComponent<Button>();
  demo.build->SetTransition(Transition::Scale);
  demo.buildLabel = Label("Label", build->transform(), "BUILD", 110, true);
  // The listener outlives this function, so it captures the text pointer itself and not a
  // reference to the local demo.
  Text* counter = demo.counter;
  // Held by shared_ptr so the count lives as long as the listener, and copies of the listener
  // share it. It stops at 20, which takes 13 presses from 7; further presses leave the text at
  // 20/20.
  auto count = std::make_shared<int>(7);
  demo.build->onClick().AddListener([counter, count] {
    *count = std::min(*count + 1, 20);
    counter->SetText(std::to_string(*count) + "/20");
  });
  return demo;
}

// Returns 1 when no window can be opened and 2 when a screenshot is asked for without drawing.
int RunUiDemo(const AppOptions& options) {
  const bool shoot = !options.screenshot.empty();
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<GestureSystem>());
  engine.AddSystem(std::make_unique<TweenSystem>());
  engine.AddSystem(std::make_unique<UiSystem>());
  // Only borrowed for the check below; the engine owns the system.
  RenderSystem* render = nullptr;
  try {
    if (options.headless) {
      // Without a window the interface still exists and updates, but nothing is drawn.
      render = engine.AddSystem(std::make_unique<RenderSystem>());
    } else {
      WindowSettings settings;
      settings.title = "Damworks - interface demo";
      settings.offscreen = shoot;
      render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<Window>(settings)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot open a window for the demo: %s\n", e.what());
    return 1;
  }
  // Tested before the scene is built, so the impossible combination ends early with a clear
  // message.
  if (shoot && !render->CanDraw()) {
    std::fprintf(stderr, "--screenshot needs drawing; it cannot be combined with --headless\n");
    return 2;
  }
  BuildUiDemo();
  // The options arrive as const, so the default run time goes into a copy.
  AppOptions run = options;
  // Without a limit a headless run would go on until it is told to quit. One second is 50 frames
  // of 0.02 s; an explicit --seconds is kept.
  if (options.headless && !run.seconds) run.seconds = 1.0f;  // nothing to look at: a short run
  return RunFrames(engine, run);
}

}  // namespace damworks
