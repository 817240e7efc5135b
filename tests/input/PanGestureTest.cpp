/*
 * Feeds injected touches and keys through an engine that holds an input system and a gesture
 * system, and checks which states and positions a pan recogniser reports. A step is an injection
 * followed by a frame: the input system turns the injection into touches, the gesture system hands
 * them to the recogniser, and its callback appends to `seen`. Tests compare `seen` with the
 * expected sequence, so both missing and surplus reports show up. A small widget class covers
 * recognisers owned by a component that can be inactive or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanGesture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::test {
namespace {

struct Seen {
  GestureState state;
  Vector2 focus;
  // Lets whole vectors of reports be compared at once, so order and count are checked along with
  // state and position.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << static_cast<int>(s.state) << "@(" << s.focus.x << "," << s.focus.y << ")";
}

class PanGestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(std::make_unique<InputSystem>());
    gestures = engine.AddSystem(std::make_unique<GestureSystem>());
    pan = std::make_shared<PanGesture>();
    // State and focus are copied at the moment of the report, because the recogniser is reused and
    // has moved on by the time a test looks.
    pan->OnStateUpdated.Subscribe([this](GestureRecognizer& g) { seen.push_back({g.state(), g.focus()}); });
    gestures->AddRecognizer(pan);
  }
  // Runs one 0.02 s frame per event, so two calls never share a frame. Tests that need several
  // events in one frame call Input::InjectTouch themselves.
  void Touch(TouchPhase phase, Vector2 at, int finger = 7) {
    Input::InjectTouch(finger, phase, at);
    engine.Frame(0.02f);
  }

  Engine engine;
  GestureSystem* gestures = nullptr;
  std::shared_ptr<PanGesture> pan;
  std::vector<Seen> seen;
};

TEST_F(PanGestureTest, DragReportsBeganExecutingEndedAtTheFingersPositions) {
  pan->SetThreshold(0.0f);
  Touch(TouchPhase::Began, {100, 200});
  Touch(TouchPhase::Moved, {130, 200});
  engine.Frame(0.02f);  // the finger rests: nothing to report
  Touch(TouchPhase::Moved, {130, 260});
  Touch(TouchPhase::Ended, {140, 270});

  const std::vector<Seen> expected = {{GestureState::Began, {100, 200}},
                                      {GestureState::Executing, {130, 200}},
                                      {GestureState::Executing, {130, 260}},
                                      {GestureState::Ended, {140, 270}}};
  EXPECT_EQ(seen, expected);
  // The recogniser is ready for the next drag as soon as the ending frame is over, and that return
  // to Possible is not reported: the four entries above are the whole list.
  EXPECT_EQ(pan->state(), GestureState::Possible);
  EXPECT_EQ(pan->finger(), PanGesture::NO_FINGER);
}

TEST_F(PanGestureTest, ThresholdHoldsBackTheBeginAndAShortTouchFails) {
  pan->SetThreshold(20.0f);
  Touch(TouchPhase::Began, {100, 100});
  Touch(TouchPhase::Moved, {110, 100});
  EXPECT_TRUE(seen.empty());
  // The finger is now 25 from where it landed, past the threshold of 20, whereas 10 was not
  // enough. Began carries the current position, x = 125, not the landing point at 100.
  Touch(TouchPhase::Moved, {125, 100});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (Seen{GestureState::Began, {125, 100}}));
  Touch(TouchPhase::Ended, {125, 100});
  EXPECT_EQ(seen.back().state, GestureState::Ended);

  // A tap that never travels far enough fails instead of ending.
  seen.clear();
  Touch(TouchPhase::Began, {300, 300});
  Touch(TouchPhase::Ended, {305, 300});
  EXPECT_EQ(seen, (std::vector<Seen>{{GestureState::Failed, {305, 300}}}));
}

TEST_F(PanGestureTest, TouchDownAndUpWithinOneFrameStillBeginsThenEnds) {
  pan->SetThreshold(0.0f);
  Input::InjectTouch(3, TouchPhase::Began, {50, 60});
  Input::InjectTouch(3, TouchPhase::Ended, {50, 60});
  engine.Frame(0.02f);
  // Both events were queued before the frame, yet the phases are spread out: Began in this frame,
  // Ended in the next, and the touch leaves the list in the third. Collapsing them would hide the
  // Began from the recogniser.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine.Frame(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(seen, (std::vector<Seen>{{GestureState::Began, {50, 60}}, {GestureState::Ended, {50, 60}}}));
  engine.Frame(0.02f);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PanGestureTest, ClaimedTouchNeverReachesTheRecogniser) {
  pan->SetThreshold(0.0f);
  // Stands in for the interface: it claims touches that begin in the lower half of the screen.
  struct Claimer : EngineSystem {
    int Priority() const override { return -90; }
    // The claim has to be made after this frame's touches are filled in and before the recognisers
    // read them, or the Began would already have got through.
    void OnFrameBegin() override {
      for (const engine::Touch& t : Input::Touches()) {
        if (t.phase == TouchPhase::Began && t.position.y < 500) Input::ClaimTouch(t.fingerId);
      }
    }
  };
  engine.AddSystem(std::make_unique<Claimer>());
  Touch(TouchPhase::Began, {100, 100}, 1);
  // y = 900 lies outside the claimed area, but the claim goes by finger id and holds until the
  // touch is lifted.
  Touch(TouchPhase::Moved, {200, 900}, 1);
  Touch(TouchPhase::Ended, {200, 900}, 1);
  EXPECT_TRUE(seen.empty());

  // Once lifted, the claim is gone: the same finger id may drive the pan next time.
  Touch(TouchPhase::Began, {100, 800}, 1);
  EXPECT_FALSE(Input::IsClaimed(1));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(PanGestureTest, SecondFingerIsIgnoredWhileTheFirstDrags) {
  pan->SetThreshold(0.0f);
  Touch(TouchPhase::Began, {100, 100}, 1);
  Touch(TouchPhase::Began, {400, 400}, 2);
  Touch(TouchPhase::Moved, {500, 500}, 2);
  Touch(TouchPhase::Ended, {500, 500}, 2);
  // Finger 1 never moves after landing, so its Began is the sole entry; anything more would have
  // come from finger 2.
  EXPECT_EQ(seen, (std::vector<Seen>{{GestureState::Began, {100, 100}}}));
  EXPECT_EQ(pan->finger(), 1);
}

// A widget that follows the joystick's rule: it ignores gesture updates while its object is
// inactive and honours an end only after it saw the begin.
class DragWidget : public Component {
 public:
  std::shared_ptr<PanGesture> pan = std::make_shared<PanGesture>();
  std::vector<GestureState> reported;

 protected:
  void Awake() override {
    pan->SetThreshold(0.0f);
    // The lambda holds a bare `this` while the recogniser is shared with the gesture system, so
    // the subscription is tied to the component's lifetime.
    pan->OnStateUpdated.Subscribe(GetLifetime(), [this](GestureRecognizer& g) { OnGesture(g); });
    GestureSystem::Instance()->AddRecognizer(pan);
  }

 private:
  void OnGesture(GestureRecognizer& g) {
    // Returning before `_dragging` is set means that a Began missed while inactive is not made up
    // for later.
    if (!gameObject()->activeInHierarchy()) return;
    if (g.state() == GestureState::Began) {
      _dragging = true;
      reported.push_back(g.state());
    } else if (g.state() == GestureState::Executing) {
      reported.push_back(g.state());
    } else if (g.state() == GestureState::Ended && _dragging) {
      _dragging = false;
      reported.push_back(g.state());
    }
  }
  bool _dragging = false;
};

TEST_F(PanGestureTest, DragBegunWhileWidgetInactiveEndsWithoutAnEndForIt) {
  GameObject* go = GameObject::Create("joystick");
  DragWidget* widget = go->AddComponent<DragWidget>();
  go->SetActive(false);

  Touch(TouchPhase::Began, {100, 100});
  Touch(TouchPhase::Moved, {120, 100});
  go->SetActive(true);
  // The recogniser keeps following the same drag: no fresh Began once the widget wakes up.
  Touch(TouchPhase::Moved, {140, 100});
  Touch(TouchPhase::Ended, {140, 100});

  // Began and the first move fall in the inactive time. The move to 140 is recorded, since
  // Executing does not look at `_dragging`; the end is skipped because that flag is still false.
  EXPECT_EQ(widget->reported, (std::vector<GestureState>{GestureState::Executing}));
}

TEST_F(PanGestureTest, RecogniserOfADestroyedOwnerIsDropped) {
  GameObject* go = GameObject::Create("joystick");
  DragWidget* widget = go->AddComponent<DragWidget>();
  // One recogniser comes from the fixture and one from the widget's Awake.
  EXPECT_EQ(gestures->recognizerCount(), 2);
  (void)widget;
  Destroy(go);
  // Two frames give the destruction and the removal of the recogniser time to go through; the test
  // does not fix which frame does what.
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(gestures->recognizerCount(), 1);
}

TEST_F(PanGestureTest, ArrowKeysAndWasdDriveTheSameDragFromTheAnchor) {
  pan->SetThreshold(0.0f);
  const Vector2 anchor{0.5f * Screen::Width(), 0.5f * Screen::Height()};
  // The reach scales with screen height: 200 on a screen 2688 high, 100 on one 1344 high.
  const float reach = 200.0f / 2688.0f * Screen::Height();

  Input::InjectKey(KeyCode::RightArrow, true);
  engine.StepFrames(10);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), (Seen{GestureState::Began, anchor}));
  EXPECT_EQ(seen.back().state, GestureState::Executing);
  EXPECT_NEAR(seen.back().focus.x, anchor.x + reach, 0.01f);
  EXPECT_NEAR(seen.back().focus.y, anchor.y, 0.01f);

  // W with D held: the finger swings to the diagonal at the same reach.
  Input::InjectKey(KeyCode::W, true);
  engine.StepFrames(10);
  // The right arrow is still down, so an arrow key and a letter key combine into one direction.
  // Each axis gets reach / √2, which keeps the offset's length at reach instead of 1.41 times
  // that.
  const Vector2 diagonal = seen.back().focus - anchor;
  EXPECT_NEAR(diagonal.x, reach * 0.70710678f, 0.01f);
  EXPECT_NEAR(diagonal.y, reach * 0.70710678f, 0.01f);

  Input::InjectKey(KeyCode::RightArrow, false);
  Input::InjectKey(KeyCode::W, false);
  engine.StepFrames(2);
  EXPECT_EQ(seen.back().state, GestureState::Ended);
  // Keys are turned into a touch with a finger id of its own. Releasing both keys ends it, and the
  // second frame gives it time to leave the list.
  EXPECT_EQ(Input::FindTouch(Input::KEYBOARD_FINGER_ID), nullptr);
}

TEST_F(PanGestureTest, KeyEdgesLastOneFrame) {
  Input::InjectKey(KeyCode::Space, true);
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // Nothing is injected before this frame: the held state persists while the key-down edge lapses.
  engine.Frame(0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::InjectKey(KeyCode::Space, false);
  engine.Frame(0.02f);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(PanGestureTest, GoingToTheBackgroundEndsTheDrag) {
  pan->SetThreshold(0.0f);
  Touch(TouchPhase::Began, {100, 100});
  Touch(TouchPhase::Moved, {150, 100});
  engine.SetPaused(true);
  engine.Frame(0.02f);
  // The touch itself is cancelled, but a pan that had already begun reports Ended, at the last
  // known position.
  EXPECT_EQ(seen.back(), (Seen{GestureState::Ended, {150, 100}}));
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace engine::test
