/*
 * Supplies the pieces that generated screens are made of: white sprites drawn from formulas, and
 * helpers that add canvases, panels, texts and buttons to a scene. A formula gives a value above
 * zero inside its shape; min intersects two shapes, max joins them and a minus sign turns one
 * inside out. The constructor makes the sprites, and Panel relies on the rounded one. The helpers
 * build on each other: Button calls Panel and Label, which go through Element and Fill.
 */
#include "tools/scenegen/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/scenegen/SceneOutput.h"

namespace scenegen {

using engine::Vector2;

namespace {
// Measures how far a point lies inside a square with rounded corners. With half 0.98 and radius
// 0.35, the centre gives 0.98, the middle of a side (0.98, 0) gives 0, and the corner (0.98, 0.98)
// gives 0.35 - 0.495 = -0.145, so it is left out.
float RoundedBox(float u, float v, float half, float radius) {
  const float qx = std::fabs(u) - (half - radius);
  const float qy = std::fabs(v) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
  return radius - outside;
}
float Disc(float u, float v, float r) { return r - std::hypot(u, v); }
float Bar(float u, float v, float x0, float y0, float x1, float y1, float width) {
  // Distance to a segment, as a stroke of the given half width.
  const float dx = x1 - x0, dy = y1 - y0;
  // t is the nearest point along the segment, from 0 to 1, and the clamp gives the stroke round
  // ends. The two ends must differ, or this divides by zero.
  const float t = std::clamp(((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return width - std::hypot(u - (x0 + t * dx), v - (y0 + t * dy));
}
// Signed distance to the left of the line a -> b.
float LeftOf(float u, float v, float ax, float ay, float bx, float by) {
  return ((bx - ax) * (v - ay) - (by - ay) * (u - ax)) / std::hypot(bx - ax, by - ay);
}
// The corners run anticlockwise, so the inside is to the left of all three edges and the smallest
// distance decides. Reversing the order would leave nothing inside.
float Triangle(float u, float v) {
  return std::min({LeftOf(u, v, 0.0f, 0.85f, -0.9f, -0.6f), LeftOf(u, v, -0.9f, -0.6f, 0.9f, -0.6f),
                   LeftOf(u, v, 0.9f, -0.6f, 0.0f, 0.85f)});
}
// A chevron pointing up: the triangle less a copy of it moved down.
float Chevron(float u, float v) { return std::min(Triangle(u, v), -Triangle(u, v + 0.6f)); }
}  // namespace

UiBuilder::UiBuilder(SceneOutput& out) : output(out) {
  rounded = output.Sprite("Sprites/UI/Rounded", 128, [](float u, float v) { return RoundedBox(u, v, 0.98f, 0.35f); });
  circle = output.Sprite("Sprites/UI/Circle", 128, [](float u, float v) { return Disc(u, v, 0.96f); });
  ring = output.Sprite("Sprites/UI/Ring", 128,
                       [](float u, float v) { return 0.09f - std::fabs(std::hypot(u, v) - 0.86f); });
  // Eight teeth, one wherever cos(8 * angle) is positive: the rim steps from 0.72 out to 0.86, and
  // the second term cuts a hole of radius 0.28.
  gear = output.Sprite("Sprites/UI/Gear", 128, [](float u, float v) {
    const float angle = std::atan2(v, u);
    const float teeth = 0.72f + 0.14f * (std::cos(angle * 8.0f) > 0.0f ? 1.0f : 0.0f);
    return std::min(teeth - std::hypot(u, v), std::hypot(u, v) - 0.28f);
  });
  back = output.Sprite("Sprites/UI/Back", 128, [](float u, float v) {
    return std::max(Bar(u, v, 0.35f, 0.6f, -0.35f, 0.0f, 0.13f), Bar(u, v, -0.35f, 0.0f, 0.35f, -0.6f, 0.13f));
  });
  map = output.Sprite("Sprites/UI/Map", 128, [](float u, float v) {
    // A folded sheet: a frame cut by two fold lines.
    return std::min({RoundedBox(u, v, 0.8f, 0.12f), std::fabs(u + 0.27f) - 0.04f, std::fabs(u - 0.27f) - 0.04f});
  });
  // The handle is a ring about (0, 0.5), cut off below v = 0.45 by the -1. The body's top is at
  // -0.15 + 0.65 = 0.5, so the two overlap and join.
  bag = output.Sprite("Sprites/UI/Bag", 128, [](float u, float v) {
    const float body = RoundedBox(u, v + 0.15f, 0.65f, 0.25f);
    const float handle = 0.12f - std::fabs(std::hypot(u, v - 0.5f) - 0.3f);
    return std::max(body, v > 0.45f ? handle : -1.0f);
  });
  hammer = output.Sprite("Sprites/UI/Hammer", 128, [](float u, float v) {
    return std::max(Bar(u, v, -0.55f, -0.65f, 0.25f, 0.25f, 0.12f), Bar(u, v, -0.1f, 0.6f, 0.6f, -0.1f, 0.2f));
  });
  arrow = output.Sprite("Sprites/UI/Arrow", 128, Chevron);
}

// The colour is painted into the PNG, unlike the shared white sprite that Panel colours through
// its image. Each colour needs its own name, since the same name writes to the same path.
std::shared_ptr<engine::Sprite> UiBuilder::Rounded(const std::string& name, engine::Color colour) const {
  return output.Sprite(
      "Sprites/UI/Rounded" + name, 128, [](float u, float v) { return RoundedBox(u, v, 0.98f, 0.35f); }, colour);
}

engine::Canvas* UiBuilder::ScreenCanvas(engine::Scene& scene, const std::string& name, int sortOrder) const {
  engine::GameObject* go = engine::GameObject::CreateIn(scene, name);
  go->SetLayer(5);
  engine::Canvas* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortOrder);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({1248.0f, 2688.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  go->AddComponent<engine::RectTransform>();
  return canvas;
}

engine::RectTransform* UiBuilder::Element(const std::string& name, engine::Transform* parent, Vector2 anchor,
                                          Vector2 position, Vector2 size) const {
  engine::GameObject* go = engine::GameObject::CreateIn(*parent->gameObject()->scene(), name, parent);
  go->SetLayer(5);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchoredRect(anchor, position, size);
  return rt;
}

engine::RectTransform* UiBuilder::Fill(const std::string& name, engine::Transform* parent) const {
  engine::GameObject* go = engine::GameObject::CreateIn(*parent->gameObject()->scene(), name, parent);
  go->SetLayer(5);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->Stretch();
  return rt;
}

engine::Image* UiBuilder::Panel(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                                Vector2 size, engine::Color colour, bool roundedCorners) const {
  auto* image = Element(name, parent, anchor, position, size)->gameObject()->AddComponent<engine::Image>();
  image->SetColor(colour);
  if (roundedCorners) image->SetSprite(rounded);
  return image;
}

// The text stretches over its whole parent, so the parent's rectangle places it. It takes no
// raycasts, so a label on a button leaves the tap to the button.
engine::Text* UiBuilder::Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                               engine::Color colour) const {
  engine::Text* label = Fill(name, parent)->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(true);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(colour);
  label->SetRaycastTarget(false);
  return label;
}

// A label wins over an icon; with neither, the button is a bare background for the caller to fill.
// The font size is 0.42 of the height, cut to a whole number: a height of 180 gives 75.
engine::Button* UiBuilder::Button(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                                  Vector2 size, engine::Color colour, const std::string& label,
                                  std::shared_ptr<engine::Sprite> icon) const {
  engine::Image* background = Panel(name, parent, anchor, position, size, colour, true);
  auto* button = background->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  button->SetTransition(engine::Transition::Scale);
  if (!label.empty()) {
    Label("Label", background->transform(), label, static_cast<int>(size.y * 0.42f), engine::Color::White());
  } else if (icon) {
    const float side = std::min(size.x, size.y) * 0.62f;
    engine::Image* image = Element("Icon", background->transform(), {0.5f, 0.5f}, {0, 0}, {side, side})
                               ->gameObject()
                               ->AddComponent<engine::Image>();
    image->SetSprite(std::move(icon));
    image->SetRaycastTarget(false);
  }
  return button;
}

}  // namespace scenegen
