#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneReader.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

// Menus come from scene files: the widgets' fields and enums by name.
TEST_F(UiTest, WidgetsReadFromASceneFile) {
  const std::string text = R"({"objects": [{
    "name": "Menu",
    "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}},
                   {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1.0}},
                   {"type": "RectTransform"}],
    "children": [{
      "name": "Build",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.0], "anchorMax": [0.5, 0.0],
                                              "anchoredPosition": [0, 200], "sizeDelta": [400, 160]}},
        {"type": "Image", "fields": {"color": [0.2, 0.7, 0.3], "type": "Filled", "fillMethod": "Radial360",
                                     "fillAmount": 0.5}},
        {"type": "Button", "fields": {"interactable": true, "transition": "Scale"}}],
      "children": [{
        "name": "Label",
        "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "BUILD", "fontSize": 80, "alignment": "MiddleCenter", "bold": true}}]
      }]
    }]
  }]})";
  std::string error;
  std::shared_ptr<Prefab> prefab = SceneReader::Read(text, "Tests/Menu", error);
  ASSERT_TRUE(prefab) << error;
  GameObject* menu = Instantiate(*prefab->Root());
  ui->Layout();
  EXPECT_EQ(menu->GetComponent<Canvas>()->sortingOrder(), 2);
  // Matched by height: 1344 / 2688.
  EXPECT_FLOAT_EQ(menu->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  Button* button = menu->transform()->Find("Build")->gameObject()->GetComponent<Button>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->transition(), Transition::Scale);
  Image* image = button->GetComponent<Image>();
  EXPECT_EQ(image->fillMethod(), FillMethod::Radial360);
  EXPECT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(button->targetGraphic(), image);
  Text* label = menu->transform()->Find("Build/Label")->gameObject()->GetComponent<Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_TRUE(label->bold());
  const Vector2 centre = CentreOf(*button);
  EXPECT_NEAR(centre.x, 312.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Unknown enum names refuse the file.
  std::string bad = text;
  bad.replace(bad.find("\"Scale\""), 7, "\"Wobble\"");
  EXPECT_FALSE(SceneReader::Read(bad, "Tests/Bad", error));
  EXPECT_NE(error.find("Wobble"), std::string::npos) << error;
}
