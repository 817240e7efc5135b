#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Screen bounds of the vertices of one batch.
Rect BatchBounds(const ScreenOverlay& overlay, const ScreenOverlay::Batch& b) {
  // Starting from inverted infinities lets the first vertex set both corners, so the batch must
  // hold at least one vertex.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  const auto v = overlay.Vertices();
  // Only firstVertex and vertexCount are read. The clip rectangle is not applied, so the result is
  // the size of the geometry before clipping.
  for (int i = b.firstVertex; i < b.firstVertex + b.vertexCount; ++i) {
    lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
    hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
  }
  return Rect::MinMax(lo, hi);
}

// The EXPECT checks don't stop at the first mismatch, so one failure reports every side that is
// off.
void ExpectRectNear(Rect a, Rect b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}

}  // namespace

TEST_F(UiTest, ImagesDrawOverTheirRectanglesInHierarchyOrder) {
  // 200 reference units = 100 screen pixels, centred on the screen (312, 672).
  Image* back = Element<Image>("back", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
  back->SetColor(Color::Red());
  Image* bar = Element<Image>("bar", back->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 40.0f});
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  bar->SetColor(Color::Green());
  Image* hidden = Element<Image>("hidden", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
  hidden->SetEnabled(false);
  engine.Frame(0.02f);
  const ScreenOverlay& o = ui->overlay();
  ASSERT_EQ(o.Batches().size(), 1u);  // plain colour: one batch
  ASSERT_EQ(o.Vertices().size(), 12u);
  EXPECT_EQ(o.Vertices()[0].color(), Color::Red());
  EXPECT_EQ(o.Vertices()[6].color(), Color::Green());
  ScreenOverlay::Batch first{nullptr, false, {}, {}, 0, 6};
  ScreenOverlay::Batch second{nullptr, false, {}, {}, 6, 6};
  ExpectRectNear(BatchBounds(o, first), {262.0f, 622.0f, 100.0f, 100.0f});
  ExpectRectNear(BatchBounds(o, second), {262.0f, 662.0f, 50.0f, 20.0f});  // half filled from the left
}

TEST_F(UiTest, RadialFillCoversItsShareOfTheRectangle) {
  Image* clock = Element<Image>("clock", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
  clock->SetFillMethod(FillMethod::Radial360);
  clock->SetFillOrigin(2);  // from the top, clockwise
  clock->SetFillAmount(0.25f);
  engine.Frame(0.02f);
  const ScreenOverlay& o = ui->overlay();
  ASSERT_FALSE(o.Batches().empty());
  // A quarter from the top clockwise is the upper-right quadrant.
  ExpectRectNear(BatchBounds(o, o.Batches()[0]), {312.0f, 672.0f, 50.0f, 50.0f}, 0.05f);
  // The bounds alone would also fit a single triangle spanning the quadrant, so the covered area
  // is summed as well: 50 x 50 = 2500 square pixels, within one percent.
  double area = 0.0;
  const auto v = o.Vertices();
  // Every three vertices form a triangle. Half the absolute cross product of two edges is its
  // area, whichever way it winds.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  EXPECT_NEAR(area, 2500.0, 25.0);
}

TEST_F(UiTest, MasksClipAndPressedButtonsShrink) {
  Image* view = Element<Image>("view", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
  view->gameObject()->AddComponent<RectMask2D>();
  // 600 units are 300 pixels, wider than the 100 pixel view, so this child really does overrun the
  // mask.
  Element<Image>("wide", view->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 100.0f});
  Image* key = Element<Image>("key", nullptr, {0.5f, 0.0f}, {0.0f, 200.0f}, {200.0f, 100.0f});
  Button* button = key->gameObject()->AddComponent<Button>();
  button->SetTransition(Transition::Scale);
  // Taken before the press, so the check below compares the shrunken button with its resting
  // centre.
  const Vector2 at = CentreOf(*button);
  Input::InjectTouch(0, TouchPhase::Began, at);
  engine.Frame(0.02f);
  const ScreenOverlay& o = ui->overlay();
  // In drawing order: the view, its masked child, the key. The mask clips the child but not the
  // view that carries it, and a change of clipping splits the batch.
  ASSERT_EQ(o.Batches().size(), 3u);
  EXPECT_FALSE(o.Batches()[0].clipped);
  EXPECT_TRUE(o.Batches()[1].clipped);
  // The clip rectangle is the view's own on screen: 100 pixels square around (312, 672).
  EXPECT_EQ(o.Batches()[1].clipMin, (Vector2{262.0f, 622.0f}));
  EXPECT_EQ(o.Batches()[1].clipMax, (Vector2{362.0f, 722.0f}));
  const Rect pressed = BatchBounds(o, o.Batches()[2]);
  EXPECT_NEAR(pressed.width, 100.0f * Selectable::PRESSED_SCALE, 0.01f);
  EXPECT_NEAR(pressed.center().x, at.x, 0.01f);
  // One frame after the release the key is back to its full 200 units, or 100 pixels.
  Input::InjectTouch(0, TouchPhase::Ended, at);
  engine.Frame(0.02f);
  EXPECT_NEAR(BatchBounds(ui->overlay(), ui->overlay().Batches()[2]).width, 100.0f, 0.01f);
}

TEST_F(UiTest, TextLaysOutCountersAndLabels) {
  ASSERT_TRUE(Font::Default(false)) << Font::FontDirectory();
  ASSERT_TRUE(Font::Default(true));
  Text* count = Element<Text>("count", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
  count->SetFontSize(60);
  count->SetAlignment(TextAnchor::MiddleCenter);
  count->SetText("7/20");
  ASSERT_EQ(count->Glyphs().size(), 4u);
  const Rect b = count->TextBounds();
  EXPECT_NEAR(b.center().x, 0.0f, 2.0f);
  EXPECT_NEAR(b.center().y, 0.0f, 8.0f);
  EXPECT_GT(b.height, 30.0f);
  EXPECT_LT(b.height, 70.0f);
  EXPECT_NEAR(b.width, count->preferredWidth(), 8.0f);

  // Bold is wider; right alignment ends at the right edge; Latin-1 decodes from UTF-8.
  Text* label = Element<Text>("label", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 100.0f});
  label->SetFontSize(40);
  label->SetText(
      "EQUIP \xC3\x97"
      "2");
  ASSERT_EQ(label->Glyphs().size(), 8u);
  EXPECT_EQ(label->Glyphs()[6].codepoint, 0xD7u);
  const float regular = label->preferredWidth();
  label->SetBold(true);
  EXPECT_GT(label->preferredWidth(), regular);
  label->SetAlignment(TextAnchor::MiddleRight);
  EXPECT_NEAR(label->TextBounds().max().x, 200.0f, 6.0f);

  // Long labels wrap at spaces inside the width.
  Text* para = Element<Text>("para", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 400.0f});
  para->SetFontSize(40);
  para->SetText("Watch a video to finish this dam at once");
  std::set<float> baselines;
  for (const Text::GlyphQuad& g : para->Glyphs()) {
    if (g.codepoint == 'W' || g.codepoint == 't' || g.codepoint == 'f' || g.codepoint == 'd') baselines.insert(g.min.y);
    EXPECT_LE(g.max.x, 150.0f + 1.0f);
    EXPECT_GE(g.min.x, -150.0f - 1.0f);
  }
  EXPECT_GE(baselines.size(), 3u);

  // Drawn from the font atlas.
  engine.Frame(0.02f);
  bool atlas = false;
  for (const auto& batch : ui->overlay().Batches()) atlas |= batch.texture == Font::Default(false)->atlas();
  EXPECT_TRUE(atlas);
}

TEST_F(UiTest, WorldSpaceCanvasStaysAboveItsPointAndFacesTheCamera) {
  GameObject* cameraObject = GameObject::Create("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0.0f, 12.0f, -14.0f});
  cameraObject->transform()->LookAt(Vector3::Zero());

  // A world-space canvas stays where its Transform puts it.
  GameObject* sign = GameObject::Create("sign");
  sign->transform()->SetPosition({5.0f, 3.0f, 2.0f});
  sign->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  engine.Frame(0.02f);
  EXPECT_EQ(sign->transform()->position(), (Vector3{5.0f, 3.0f, 2.0f}));
  sign->SetActive(false);

  GameObject* site = GameObject::Create("site");
  GameObject* panelObject = GameObject::Create("panel");
  Canvas* world = panelObject->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  world->Follow(site->transform(), {0.0f, 3.0f, 0.0f});
  world->SetFaceCamera(true);
  world->rectTransform()->SetSizeDelta({200.0f, 100.0f});
  panelObject->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* imageObject = GameObject::Create("icon", panelObject->transform());
  imageObject->AddComponent<RectTransform>()->Stretch();
  Image* icon = imageObject->AddComponent<Image>();

  for (Vector3 p : {Vector3{0.0f, 0.0f, 0.0f}, Vector3{4.0f, 0.0f, 3.0f}, Vector3{-5.0f, 1.0f, -2.0f}}) {
    site->transform()->SetPosition(p);
    engine.Frame(0.02f);
    EXPECT_EQ(panelObject->transform()->position(), (p + Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(panelObject->transform()->rotation(), cameraObject->transform()->rotation());
    const Vector3 ground = camera->WorldToScreenPoint(p);
    Vector2 centre;
    ASSERT_TRUE(UiSystem::ScreenCentre(*icon->rectTransform(), centre));
    EXPECT_GT(centre.y, ground.y + 50.0f);
    EXPECT_NEAR(centre.x, ground.x, 0.1f * Screen::Width());
    // It is drawn there, squarely: a screen-aligned rectangle around that centre.
    const ScreenOverlay& o = ui->overlay();
    ASSERT_EQ(o.Batches().size(), 1u);
    const auto v = o.Vertices();
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, centre.x, 0.5f);
    EXPECT_NEAR(v[0].position.y, v[1].position.y, 0.5f);
    // And it can be touched where it is drawn.
    EXPECT_EQ(ui->Raycast(centre), icon);
  }

  // Behind the camera it is neither drawn nor touched; once its point comes back, it is again.
  site->transform()->SetPosition({0.0f, 0.0f, -40.0f});
  engine.Frame(0.02f);
  EXPECT_TRUE(ui->overlay().Batches().empty());
  site->transform()->SetPosition(Vector3::Zero());
  engine.Frame(0.02f);
  EXPECT_EQ(ui->overlay().Batches().size(), 1u);
}

TEST_F(UiTest, WorldSpritesDrawThroughTheCameraAndFadeWithTweens) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto texture = std::make_shared<Texture>(64, 32);
  GameObject* marker = GameObject::Create("marker");
  marker->transform()->SetPosition({1.0f, 2.0f, 0.0f});
  SpriteRenderer* sprite = marker->AddComponent<SpriteRenderer>();
  sprite->SetSprite(std::make_shared<Sprite>(texture, Rect{}, Vector2{0.5f, 0.5f}, 32.0f));  // 2 x 1 units
  engine.Frame(0.02f);
  const ScreenOverlay& o = ui->overlay();
  ASSERT_EQ(o.Batches().size(), 1u);
  EXPECT_EQ(o.Batches()[0].texture, texture.get());
  const Rect drawn = BatchBounds(o, o.Batches()[0]);
  // Two units wide and one high around (1, 2), the sprite spans x 0 to 2 and y 1.5 to 2.5. These
  // two points lie on its left edge and at its top-right corner.
  const Vector3 left = camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f});
  const Vector3 right = camera->WorldToScreenPoint({2.0f, 2.5f, 0.0f});
  EXPECT_NEAR(drawn.x, left.x, 0.01f);
  EXPECT_NEAR(drawn.max().x, right.x, 0.01f);
  EXPECT_NEAR(drawn.max().y, right.y, 0.01f);

  // Sprites, images and materials share the colour tweens; killing by one leaves the others.
  Material material(Color::White());
  Tweens::Fade(*sprite, 0.0f, 0.2f);
  Tween toRed = Tweens::Color(material, Color::Red(), 0.2f);
  // Five steps must end inside the 0.2 second tweens and ten must complete them. White to red
  // takes green from 1 to 0, so a value strictly between shows the tween was caught midway.
  engine.StepFrames(5);
  // Kill goes by target and returns how many tweens it stopped; the sprite's fade is not counted
  // and runs on.
  EXPECT_EQ(Tweens::Kill(&material), 1);
  EXPECT_FALSE(toRed.IsActive());
  const Color stopped = material.color();
  EXPECT_GT(stopped.g, 0.0f);
  EXPECT_LT(stopped.g, 1.0f);
  // These steps finish the fade and show that the killed tween no longer touches the material.
  engine.StepFrames(5);
  EXPECT_EQ(material.color(), stopped);
  EXPECT_EQ(sprite->color(), Color::White().WithAlpha(0.0f));
  EXPECT_TRUE(ui->overlay().Empty());  // a transparent sprite draws nothing
}
