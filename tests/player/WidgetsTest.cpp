/*
 * Checks the gear lever widget and the camera's distance culling. GearTest builds the widget's
 * object tree by hand below the HUD, and its test drives the lever both by call and by button
 * click while recording the change events. The culling test sets a layer and a distance and reads
 * the result back from the camera.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/player/DistanceCulling.h"
#include "src/player/UiGear.h"
#include "tests/player/BeaverFixture.h"

using damworks_test::BeaverTest;
using engine::GameObject;

class GearTest : public BeaverTest {
 protected:
  void SetUp() override {
    // The engine and the HUD used below come from the base fixture, so it has to run first.
    BeaverTest::SetUp();
    engine::World& world = engine->world();
    world.Suspend();
    GameObject* root = GameObject::Create("Gear", hud->transform());
    GameObject::Create("ILever", root->transform())->AddComponent<engine::Image>();
    GameObject* panel = GameObject::Create("IKmh", root->transform());
    panel->AddComponent<engine::Image>();
    kmh = GameObject::Create("TKmh", panel->transform())->AddComponent<engine::Text>();
    GameObject* positions = GameObject::Create("GPositions", root->transform());
    // Seven slots: neutral in the middle row, 1..6 in two columns above and below it.
    for (int i = 0; i <= 6; ++i) {
      // Slots are named by their number, "0" to "6".
      GameObject* slot = GameObject::Create(std::to_string(i), positions->transform());
      const float x = i == 0 ? 0.0f : (i % 2 ? -100.0f : 100.0f);
      // Odd slots lie at x = 400 and even ones at 600; the rows are y = 600 for 1 and 2, 500 for 3
      // and 4, 400 for 5 and 6. Neutral is at (500, 500), so slots 3 and 4 share its row.
      const float y = i == 0 ? 0.0f : (i <= 2 ? 100.0f : (i <= 4 ? 0.0f : -100.0f));
      slot->transform()->SetPosition({500.0f + x, 500.0f + y, 0.0f});
      buttons.push_back(slot->AddComponent<engine::Button>());
    }
    // Added last, when the children it works with already exist, and before the world resumes.
    gear = root->AddComponent<Vantor::UiGear>();
    world.Resume(root);
    // Subscribed before Reset, so an event raised by Reset would show up in the recorded changes.
    // The test expects none.
    gear->onChange.Subscribe([this](int32_t p) { changes.push_back(p); });
    gear->Reset();
    lever = root->transform()->Find("ILever");
  }
  Vantor::UiGear* gear = nullptr;
  engine::Text* kmh = nullptr;
  engine::Transform* lever = nullptr;
  std::vector<engine::Button*> buttons;
  std::vector<int32_t> changes;
};

TEST_F(GearTest, LeverLeavesItsSlotThroughTheNeutralRow) {
  EXPECT_FALSE(kmh->transform()->parent()->gameObject()->activeSelf());
  gear->SetLeverPosition(1);
  EXPECT_EQ(changes, (std::vector<int32_t>{1}));  // at once, not at the end of the move
  Step(6);                                        // the first leg: along y to the neutral row, then along x
  EXPECT_NEAR(lever->position().y, 500.0f, 0.5f);
  Seconds(0.3f);
  EXPECT_NEAR(lever->position().x, 400.0f, 0.01f);
  EXPECT_NEAR(lever->position().y, 600.0f, 0.01f);
  buttons[3]->onClick().Invoke();  // same column: straight along y
  Seconds(0.15f);
  EXPECT_NEAR(lever->position().y, 500.0f, 0.01f);
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 3}));
  gear->SetLeverPosition(0);
  // Neither 0 nor 7 is a gear that can be chosen, so both calls leave the record at two changes.
  gear->SetLeverPosition(7);
  EXPECT_EQ(changes.size(), 2u);
  // The panel is hidden after Reset and appears with the first speed.
  gear->SetKmh(42);
  EXPECT_EQ(kmh->text(), "42");
  EXPECT_TRUE(kmh->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(BeaverTest, DistanceCullingLimitsOneLayerOnly) {
  engine::World& world = engine->world();
  world.Suspend();
  GameObject* view = GameObject::Create("View");
  auto* camera = view->AddComponent<engine::Camera>();
  auto* culling = view->AddComponent<Vantor::DistanceCulling>();
  culling->cullingDistance = 60.0f;
  culling->layer.Set(14);
  culling->layer.Set(0);   // refused: only 1 to 31
  culling->layer.Set(40);  // refused
  world.Resume(view);
  Step();
  // The two refused calls must leave the earlier layer 14 in place, not clear it.
  EXPECT_EQ(culling->layer.Mask(), 1u << 14);
  EXPECT_FLOAT_EQ(camera->CullDistance(14), 60.0f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances()[0], 0.0f);  // the far plane
}
