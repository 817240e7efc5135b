#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace scenegen {

class SceneOutput;

// Builds interface objects for templates: canvases, panels, labels, buttons. Sizes are in the
// 1248 x 2688 reference screen's pixels.
class UiBuilder {
 public:
  // The shared sprites (rounded panel, circle, icons), written once as PNGs.
  explicit UiBuilder(SceneOutput& output);

  // A screen-space canvas scaled from the reference screen, drawn above lower sort orders.
  engine::Canvas* ScreenCanvas(engine::Scene& scene, const std::string& name, int sortOrder) const;
  engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size) const;
  // A child stretched over its parent.
  engine::RectTransform* Fill(const std::string& name, engine::Transform* parent) const;
  engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, engine::Color colour, bool rounded) const;
  engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                      engine::Color colour) const;
  // A rounded button with a label (or an icon when label is empty and icon set).
  // A rounded sprite baked in a colour, for images that are tinted white or grey in play.
  std::shared_ptr<engine::Sprite> Rounded(const std::string& name, engine::Color colour) const;
  engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color colour, const std::string& label,
                         std::shared_ptr<engine::Sprite> icon = nullptr) const;

  SceneOutput& output;
  std::shared_ptr<engine::Sprite> rounded;
  std::shared_ptr<engine::Sprite> circle;
  std::shared_ptr<engine::Sprite> gear;
  std::shared_ptr<engine::Sprite> back;
  std::shared_ptr<engine::Sprite> map;
  std::shared_ptr<engine::Sprite> bag;
  std::shared_ptr<engine::Sprite> hammer;
  std::shared_ptr<engine::Sprite> arrow;  // points up
};

}  // namespace scenegen
