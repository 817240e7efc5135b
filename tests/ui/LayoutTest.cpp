#include <cmath>

#include "tests/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

TEST(CanvasScaler, MatchesWidthOrHeightGeometrically) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1248.0f, 2688.0f}, 0.0f, 1.0f},
      {{624.0f, 1344.0f}, 0.0f, 0.5f},
      {{624.0f, 2688.0f}, 0.0f, 0.5f},
      {{624.0f, 2688.0f}, 1.0f, 1.0f},
      // A landscape screen with the settings screen's weight.
      {{2688.0f, 1248.0f}, 0.69f, std::pow(2688.0f / 1248.0f, 0.31f) * std::pow(1248.0f / 2688.0f, 0.69f)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, CanvasScaler::REFERENCE_RESOLUTION, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " w=" << c.match;
  }
}

TEST_F(UiTest, OverlayCanvasWorldSpaceIsScreenPixels) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // 200 x 100 reference units, 40 in from the top-right corner.
  RectTransform* rt = Element("corner", nullptr, {1.0f, 1.0f}, {-140.0f, -90.0f}, {200.0f, 100.0f});
  ui->Layout();
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 624.0f - 20.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1344.0f - 20.0f, 1e-3f);
  EXPECT_NEAR(corners[0].x, 624.0f - 120.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 1344.0f - 70.0f, 1e-3f);
  // Placing an element at a screen pixel through its world position (the joystick does).
  rt->transform()->SetPosition({100.0f, 200.0f, 0.0f});
  ui->Layout();
  Vector2 centre;
  ASSERT_TRUE(UiSystem::ScreenCentre(*rt, centre));
  EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
}

TEST_F(UiTest, InsetsMeanWhatTheySay) {
  RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
  GameObject* labelObject = GameObject::Create("label", panel->transform());
  RectTransform* label = labelObject->AddComponent<RectTransform>();
  label->Stretch(10.0f, 20.0f, 30.0f, 40.0f);
  EXPECT_EQ(label->left(), 10.0f);
  EXPECT_EQ(label->bottom(), 20.0f);
  EXPECT_EQ(label->right(), 30.0f);
  EXPECT_EQ(label->top(), 40.0f);
  EXPECT_EQ(label->offsetMax(), (Vector2{-30.0f, -40.0f}));
  // In the panel's space (pivot centre): x from -200 + 10 to 200 - 30, y from -150 + 20 to 150 - 40.
  auto bounds = [&] {
    const Rect r = label->rect();
    const Vector3 p = label->transform()->localPosition();
    return Rect{r.x + p.x, r.y + p.y, r.width, r.height};
  };
  EXPECT_EQ(bounds(), (Rect{-190.0f, -130.0f, 360.0f, 240.0f}));
  // The shop stretches a label to the button's right edge.
  label->SetRight(0.0f);
  EXPECT_EQ(bounds(), (Rect{-190.0f, -130.0f, 390.0f, 240.0f}));
  label->SetTop(0.0f);
  label->SetLeft(0.0f);
  label->SetBottom(0.0f);
  EXPECT_EQ(bounds(), (Rect{-200.0f, -150.0f, 400.0f, 300.0f}));
}

TEST_F(UiTest, AnchoredElementsFollowTheirParentsSize) {
  RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
  RectTransform* badge = Element("badge", panel->transform(), {1.0f, 0.0f}, {-25.0f, 25.0f}, {50.0f, 50.0f});
  EXPECT_EQ(badge->transform()->localPosition(), (Vector3{175.0f, -125.0f, 0.0f}));
  panel->SetSizeDelta({600.0f, 300.0f});
  ui->Layout();
  EXPECT_EQ(badge->transform()->localPosition(), (Vector3{275.0f, -125.0f, 0.0f}));
  // A local position written directly (by a tween) is adopted as the anchored position.
  badge->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{-300.0f, 150.0f}));
  ui->Layout();
  EXPECT_EQ(badge->transform()->localPosition(), (Vector3{0.0f, 0.0f, 5.0f}));
  // A new screen size resizes the canvas, and corner anchors keep their offsets.
  RectTransform* topRight = Element("tr", nullptr, {1.0f, 1.0f}, {-50.0f, -50.0f}, {100.0f, 100.0f});
  Screen::SetSize(1248, 2688);
  ui->Layout();
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_NEAR(topRight->transform()->position().x, 1248.0f - 50.0f, 1e-3f);
  EXPECT_NEAR(topRight->transform()->position().y, 2688.0f - 50.0f, 1e-3f);
}
