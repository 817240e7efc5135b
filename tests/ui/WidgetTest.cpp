#include <memory>
#include <vector>

#include "engine/input/PanGesture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

class WidgetTest : public UiTest {
 protected:
  Button* NewButton(Vector2 position = {0.0f, 0.0f}, Transform* parent = nullptr, Vector2 size = {300.0f, 120.0f}) {
    Image* image = Element<Image>("button", parent, {0.5f, 0.5f}, position, size);
    return image->gameObject()->AddComponent<Button>();
  }
  std::vector<GestureState> RecordPans() {
    auto pan = std::make_shared<PanGesture>();
    pan->SetThreshold(0.0f);
    pan->OnStateUpdated.Subscribe([this](GestureRecognizer& g) { panStates.push_back(g.state()); });
    GestureSystem::Instance()->AddRecognizer(pan);
    pans.push_back(pan);
    return {};
  }
  bool PanBegan() const {
    for (GestureState s : panStates) {
      if (s == GestureState::Began) return true;
    }
    return false;
  }

  std::vector<std::shared_ptr<PanGesture>> pans;
  std::vector<GestureState> panStates;
};

}  // namespace

TEST_F(WidgetTest, ClickThroughTheInputPathRunsTheListenerOnceAndKeepsThePanAway) {
  RecordPans();
  Button* button = NewButton();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  const Vector2 at = CentreOf(*button);
  Input::InjectTouch(0, TouchPhase::Began, at);
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::IsClaimed(0));
  EXPECT_TRUE(button->pressed());
  Input::InjectTouch(0, TouchPhase::Moved, at + Vector2{3.0f, 2.0f});
  engine.Frame(0.02f);
  Input::InjectTouch(0, TouchPhase::Ended, at + Vector2{3.0f, 2.0f});
  engine.Frame(0.02f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_FALSE(PanBegan());
  // A drag on empty screen is the joystick's.
  Drag(0, {50.0f, 50.0f}, {150.0f, 80.0f});
  EXPECT_TRUE(PanBegan());
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ReplacedListenersLeaveOnlyTheNewOne) {
  Button* button = NewButton();
  std::vector<int> calls;
  button->onClick().AddListener([&] { calls.push_back(1); });
  button->onClick().AddListener([&] { calls.push_back(2); });
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([&] { calls.push_back(3); });
  Tap(CentreOf(*button));
  EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST_F(WidgetTest, NonInteractableButtonIgnoresClicksAndLetsThePanHaveThem) {
  RecordPans();
  Button* button = NewButton();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  button->SetInteractable(false);
  const Vector2 at = CentreOf(*button);
  Tap(at);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Input::IsClaimed(0));
  EXPECT_TRUE(PanBegan());
  button->SetInteractable(true);
  Tap(at);
  EXPECT_EQ(clicks, 1);
  // Hidden buttons take nothing either.
  button->gameObject()->SetActive(false);
  Tap(at);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ReleasingAwayFromTheButtonOrUnderACoverDoesNotClick) {
  Button* button = NewButton();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  const Vector2 at = CentreOf(*button);
  Drag(0, at, at + Vector2{0.0f, 400.0f});
  EXPECT_EQ(clicks, 0);
  // A panel drawn over the button takes the hit (and, having no handler, nothing happens).
  Element<Image>("cover", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 600.0f});
  Tap(at);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Input::IsClaimed(0));
}

TEST_F(WidgetTest, ToggleFlipsAndShowsItsCheckMark) {
  Image* box = Element<Image>("toggle", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
  Image* check = Element<Image>("check", box->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
  Toggle* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged().AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(toggle->isOn());
  Tap(CentreOf(*toggle));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Tap(CentreOf(*toggle));
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
}

TEST_F(WidgetTest, SliderValueByCodeAndByFinger) {
  Image* background = Element<Image>("slider", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 60.0f});
  RectTransform* fill = Element("fill", background->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  Slider* slider = background->gameObject()->AddComponent<Slider>();
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
  slider->SetValue(1.7f);
  EXPECT_EQ(slider->value(), 1.0f);
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1.0f}));
  EXPECT_EQ(values, (std::vector<float>{1.0f, 0.25f}));
  // The slider spans 400 screen pixels centred at 312: press at 3/4 of it, drag to its far end and beyond.
  const float y = CentreOf(*slider).y;
  Input::InjectTouch(0, TouchPhase::Began, {112.0f + 300.0f, y});
  engine.Frame(0.02f);
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Input::InjectTouch(0, TouchPhase::Moved, {612.0f, y + 30.0f});
  engine.Frame(0.02f);
  EXPECT_EQ(slider->value(), 1.0f);
  Input::InjectTouch(0, TouchPhase::Moved, {312.0f, y});
  engine.Frame(0.02f);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  Input::InjectTouch(0, TouchPhase::Ended, {312.0f, y});
  engine.Frame(0.02f);
  EXPECT_FALSE(slider->pressed());
}

TEST_F(WidgetTest, ScrollViewPositionRunsFromFirstToLastCard) {
  // A viewport one card wide over a row of four cards.
  Image* view = Element<Image>("scroll", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Element("content", view->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 300.0f});
  content->SetPivot({0.0f, 0.5f});
  content->SetAnchoredPosition({0.0f, 0.0f});
  std::vector<Button*> cards;
  for (int i = 0; i < 4; ++i)
    cards.push_back(NewButton({-600.0f + 400.0f * i, 0.0f}, content->transform(), {380.0f, 280.0f}));
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  std::vector<float> positions;
  scroll->onValueChanged().AddListener([&](Vector2 p) { positions.push_back(p.x); });
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().x, -1200.0f, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(1.0f / 3.0f);
  EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 1e-3f);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1], 1.0f / 3.0f, 1e-5f);
  // The second card fills the view now; a drag right (100 screen px = 200 units) scrolls back by
  // half a card without clicking it, and cannot go past the first card.
  int clicks = 0;
  cards[1]->onClick().AddListener([&] { ++clicks; });
  const Vector2 centre = CentreOf(*view);
  Drag(0, centre, centre + Vector2{100.0f, 0.0f}, 4, 20);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f / 6.0f, 1e-4f);
  EXPECT_EQ(scroll->velocity(), Vector2::Zero());
  EXPECT_EQ(clicks, 0);
  Drag(0, centre, centre + Vector2{300.0f, 0.0f});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
  // A flick glides on after the finger lifts, slows down, and stops at the last card.
  Drag(0, centre, centre - Vector2{60.0f, 0.0f}, 2);
  const float released = scroll->horizontalNormalizedPosition();
  EXPECT_NEAR(released, 0.1f, 0.02f);
  EXPECT_LT(scroll->velocity().x, 0.0f);
  engine.StepFrames(5);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), released + 0.05f);
  engine.StepFrames(200);
  EXPECT_EQ(scroll->velocity(), Vector2::Zero());
  EXPECT_LE(scroll->horizontalNormalizedPosition(), 1.0f + 1e-5f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  // Cards outside the viewport are clipped from touches: the fourth card's spot is off the view.
  cards[3]->onClick().AddListener([&] { ++clicks; });
  Tap(CentreOf(*cards[3]));
  EXPECT_EQ(clicks, 0);
  Tap(centre);
  EXPECT_EQ(clicks, 0);  // the first card is there now, with no listener
  // The shop pages with a tween of the position.
  Tweens::NormalizedPosition(*scroll, {2.0f / 3.0f, 0.0f}, 0.2f);
  engine.StepFrames(10);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
}

TEST_F(WidgetTest, FillAndAlphaTweensReachTheirTargets) {
  Image* image = Element<Image>("clock", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.0f);
  image->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  Tweens::FillAmount(*image, 1.0f, 0.3f);
  Tweens::Fade(*image, 0.2f, 0.3f);
  engine.StepFrames(14);
  EXPECT_LT(image->fillAmount(), 1.0f);
  EXPECT_GT(image->color().a, 0.2f);
  engine.Frame(0.02f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->color(), (Color{1.0f, 0.5f, 0.25f, 0.2f}));
  // Fill amounts are clamped, and killing by the image stops its tweens.
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-1.0f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  Tweens::FillAmount(*image, 1.0f, 1.0f);
  engine.StepFrames(5);
  EXPECT_EQ(Tweens::Kill(image), 1);
  const float stopped = image->fillAmount();
  engine.StepFrames(50);
  EXPECT_EQ(image->fillAmount(), stopped);
}

TEST_F(WidgetTest, RowOfCardsClosesUpWhenOneIsHidden) {
  Image* view = Element<Image>("scroll", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Element("content", view->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 300.0f});
  content->SetPivot({0.0f, 0.5f});
  content->SetAnchoredPosition({0.0f, 0.0f});
  LayoutGroup* row = content->gameObject()->AddComponent<LayoutGroup>();
  row->SetFitContent(true);
  row->SetSpacing(20.0f);
  row->SetPadding({10.0f, 10.0f, 0.0f, 0.0f});
  std::vector<Button*> cards;
  for (int i = 0; i < 3; ++i) cards.push_back(NewButton({}, content->transform(), {380.0f, 280.0f}));
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  ui->Layout();
  EXPECT_EQ(content->rect().width, 10.0f + 3 * 380.0f + 2 * 20.0f + 10.0f);
  const Vector2 middle = CentreOf(*view);
  // Neighbouring cards are 1 / (n - 1) apart in normalised units.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(CentreOf(*cards[1]).x, middle.x, 1e-3f);
  cards[1]->gameObject()->SetActive(false);
  ui->Layout();
  EXPECT_EQ(content->rect().width, 10.0f + 2 * 380.0f + 20.0f + 10.0f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(CentreOf(*cards[2]).x, middle.x, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  EXPECT_NEAR(CentreOf(*cards[0]).x, middle.x, 1e-3f);
}
