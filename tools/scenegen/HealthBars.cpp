#include "tools/scenegen/HealthBars.h"

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/creatures/Health.h"
#include "src/creatures/HealthBar.h"
#include "tools/scenegen/UiBuilder.h"

namespace scenegen {

using engine::Color;

void AddHealthBar(engine::GameObject& creature, Vantor::Health& health, float height, const UiBuilder& ui) {
  engine::GameObject* bar = engine::GameObject::CreateIn(*creature.scene(), "HealthBar", creature.transform());
  bar->transform()->SetLocalPosition({0.0f, height, 0.0f});
  bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas pixels to a unit
  auto* canvas = bar->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetFaceCamera(true);
  bar->AddComponent<engine::RectTransform>()->SetSizeDelta({140, 22});

  // The bar pops by scaling its own node between 0 and 1, so it sits under the scaled canvas.
  engine::Image* back =
      ui.Panel("Back", bar->transform(), {0.5f, 0.5f}, {0, 0}, {140, 22}, Color::FromBytes(33, 33, 33, 200), true);
  back->SetRaycastTarget(false);
  engine::RectTransform* area = ui.Element("FillArea", back->transform(), {0.5f, 0.5f}, {0, 0}, {130, 14});
  // Stretched over its area: the slider moves the fill's right edge with the value.
  auto* fill = ui.Fill("Fill", area->transform())->gameObject()->AddComponent<engine::Image>();
  fill->SetColor(Color::FromBytes(102, 187, 106));
  fill->SetSprite(ui.rounded);
  fill->SetRaycastTarget(false);
  auto* slider = back->gameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
  slider->SetInteractable(false);
  slider->SetValueWithoutNotify(1.0f);

  auto* view = back->gameObject()->AddComponent<Vantor::HealthBar>();
  view->_health = &health;
  view->_slider = slider;
  view->_activeOnStart = false;
}

}  // namespace scenegen
