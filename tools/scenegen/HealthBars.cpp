#include "tools/scenegen/HealthBars.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/creatures/Health.h"
#include "src/creatures/HealthBar.h"
#include "tools/scenegen/UiBuilder.h"
#include "tools/scenegen/kit/Parts.h"

namespace scenegen {

using engine::Color;

void AddHealthBar(const UiBuilder& ui, engine::GameObject& root, Vantor::Health& health, float height) {
  // The bar pops by tweening its object's scale between 0 and 1, so the canvas's own scale, a
  // hundred pixels to the unit, sits one level down.
  engine::GameObject* holder = Node(&root, "HealthBar", {0, height + 0.6f, 0});
  engine::GameObject* board = Node(holder, "Canvas");
  board->transform()->SetLocalScale({0.013f, 0.013f, 0.013f});
  auto* canvas = board->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetFaceCamera(true);
  board->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 26});
  engine::Image* back =
      ui.Panel("Back", board->transform(), {0.5f, 0.5f}, {0, 0}, {150, 26}, Color::FromBytes(38, 50, 56, 220), true);
  back->SetRaycastTarget(false);
  auto* slider = back->gameObject()->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  engine::RectTransform* area = ui.Fill("FillArea", back->transform());
  area->SetOffsetMin({4, 4});
  area->SetOffsetMax({-4, -4});
  engine::Image* fill =
      ui.Panel("Fill", area->transform(), {0.0f, 0.5f}, {0, 0}, {0, 0}, Color::FromBytes(102, 187, 106), true);
  fill->SetRaycastTarget(false);
  fill->GetComponent<engine::RectTransform>()->Stretch();
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetValue(1.0f);
  auto* bar = holder->AddComponent<Vantor::HealthBar>();
  bar->_health = &health;
  bar->_slider = slider;
  bar->_activeOnStart = false;
}

}  // namespace scenegen
