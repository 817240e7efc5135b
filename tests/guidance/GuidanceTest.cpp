/*
 * Boots the shipped game and checks how it guides a player: the arrow that points at a target, the
 * marks on the first trees and the hint on how to move. The fixture launches the game through
 * ShippedGame and takes the target indicator from the menu. A test then moves targets, fills
 * building sites or injects touches, steps frames and reads the state of the widgets. The
 * indicator's minimum distance is static and outlives a launch, so the fixture sets it both before
 * and after a test. A moved target shows on the widget after a frame has run, so a step goes
 * between the move and the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/core/DataManager.h"
#include "src/game/MenuGame.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/resources/Breakable.h"
#include "src/ui/MoveHint.h"
#include "src/ui/ResourceCTA.h"
#include "src/ui/TargetIndicator.h"
#include "src/ui/Tutorial.h"
#include "tests/guidance/ShippedGame.h"

namespace {

using engine::Vector3;
using Vantor::TargetIndicator;

class ShippedGuidance : public damworks_test::ShippedGame {
 protected:
  void SetUp() override {
    TargetIndicator::SetMinDistance(5.0f);  // a run at level 4 raises it for good
    // The launch already runs five frames, so the distance has to be in place before it.
    ShippedGame::SetUp();
    indicator = game->menuGame->targetIndicator.Get();
    ASSERT_NE(indicator, nullptr);
  }
  void TearDown() override {
    ShippedGame::TearDown();
    // Puts the static value back for whichever test runs next in this process.
    TargetIndicator::SetMinDistance(5.0f);
  }
  engine::GameObject& Widget() const { return *indicator->_indicator; }
  // The arrow is the widget's first child: the widget carries the turn, the child carries the
  // scale and the offset from the middle.
  engine::Transform& Arrow() const { return *indicator->_indicator->transform()->GetChild(0); }
  // Looked up afresh at every call, so after a win it gives the next map's dam.
  Vantor::DamController& CurrentDam() const { return *Vantor::LevelLoader::Current()->currentMap->_dam; }

  TargetIndicator* indicator = nullptr;
};

// The scale falls linearly from 1 at distance 5 to 0.5 at 30 and is still 0.5 at 60. At 20 that
// makes 1 - 0.5 * (20 - 5) / 25 = 0.7. Height is ignored, so a target 40 above the beaver counts
// as distance 0 and hides the arrow.
TEST_F(ShippedGuidance, TheArrowHidesNearItsTargetGrowsAsTheBeaverClosesInAndPointsItsWay) {
  engine::GameObject* target = engine::GameObject::Create("target");
  // Read before a case moves the arrow, as the lengths checked later are shares of this one.
  const Vector3 offset0 = Arrow().localPosition();
  ASSERT_GT(offset0.Magnitude(), 100.0f);  // out towards the screen's edge
  struct Case {
    const char* name;
    Vector3 offset;  // from the beaver
    bool shown;
    float scale;
    float turn;        // the widget's screen turn, degrees
    float sideFactor;  // the arrow's distance from the middle, as a share of its own
  };
  const std::vector<Case> cases{
      {"straight above counts as here", {0, 40, 0}, false, 0, 0, 0},
      {"at the minimum distance", {0, 0, 5}, false, 0, 0, 0},
      {"just beyond it: full size", {0, 0, 5.05f}, true, 1.0f, 0, 1.0f},
      {"halfway to 30", {0, 0, 17.5f}, true, 0.75f, 0, 1.0f},
      {"far: half size", {0, 0, 60}, true, 0.5f, 0, 1.0f},
      {"to the east: turned a quarter clockwise, pulled in", {20, 0, 0}, true, 0.7f, 270, 0.4f},
      {"behind", {0, 0, -20}, true, 0.7f, 180, 1.0f},
  };
  indicator->ShowTarget(target->transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Measured from where the beaver stands now, so a movement in earlier frames does not shift
    // the case.
    Vector3 at = beaver->transform()->position() + c.offset;
    target->transform()->SetPosition(at);
    Engine().StepFrames(1);
    ASSERT_EQ(Widget().activeSelf(), c.shown);
    // The zeros in a hidden case are fillers and are not compared.
    if (!c.shown) continue;
    EXPECT_NEAR(Arrow().localScale().x, c.scale, 0.01f);
    // Adding 360 before fmod brings a negative angle into the range from 0 to 360: -90 becomes
    // 270, a quarter turn clockwise.
    EXPECT_NEAR(std::fmod(Widget().transform()->eulerAngles().z + 360.0f, 360.0f), c.turn, 0.5f);
    EXPECT_NEAR(Arrow().localPosition().Magnitude(), offset0.Magnitude() * c.sideFactor, 1.0f);
  }
  // Clearing the target hides the widget at once, with no frame in between.
  indicator->ShowTarget(nullptr);
  EXPECT_FALSE(Widget().activeSelf());
}

// Map0's dam played site by site: the arrow stays on it with the icon of what the step still
// needs, hides when the dam is done, and comes back on the next map's dam.
TEST_F(ShippedGuidance, TheTutorialAimsAtTheDamWithWhatEachStepStillNeedsUntilTheDamIsDone) {
  Vantor::DamController* dam = &CurrentDam();
  EXPECT_EQ(indicator->target(), dam->transform());
  EXPECT_TRUE(Widget().activeSelf());
  int kindsSeen = 0;
  std::shared_ptr<engine::Sprite> lastIcon;
  for (int s = 0; s < dam->StepCount(); ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    // Filling the sites of one step has to bring up the next, so the index is checked before this
    // step is fed.
    ASSERT_EQ(dam->ActualStep(), s);
    for (const auto& site : dam->_steps[static_cast<size_t>(s)]->constructions()) {
      ASSERT_TRUE(site);
      EXPECT_EQ(indicator->target(), dam->transform());
      EXPECT_EQ(indicator->_icon->sprite(), site->resourceSprite());
      // Counts changes of the icon, not different icons: wood, stone, wood gives 3.
      if (indicator->_icon->sprite() != lastIcon) ++kindsSeen;
      lastIcon = indicator->_icon->sprite();
      // Drops exactly what is missing, so one call fills the site and the next site's icon is due.
      site->DropResource(site->RequiredResources() - site->CurrentResources());
      Engine().StepFrames(2);
    }
    // There is no wait after the last step: the indicator is hidden for just a moment after the
    // win, and the checks below must catch it.
    if (s + 1 < dam->StepCount()) Seconds(2.5f);  // the level-up's show
  }
  EXPECT_GE(kindsSeen, 3);  // wood, then stone while the wood site is done, then wood again
  // The map is won: hidden for a moment, then on the next map's dam.
  EXPECT_EQ(indicator->target(), nullptr);
  EXPECT_FALSE(Widget().activeSelf());
  Seconds(2.5f);
  Vantor::DamController& next = CurrentDam();
  // The old pointer serves as an address to compare with and is not dereferenced here.
  EXPECT_NE(&next, dam);
  EXPECT_EQ(indicator->target(), next.transform());
}

// A new player's first island marks the nearest wood; a mark goes while its tree is broken.
TEST_F(ShippedGuidance, TheFirstIslandsNearestWoodCallsForAttentionUntilItIsBroken) {
  std::vector<Vantor::ResourceCTA*> marks;
  Vantor::LevelLoader::Current()->currentMap->gameObject()->GetComponentsInChildren(marks, true);
  ASSERT_EQ(marks.size(), 3u);
  for (Vantor::ResourceCTA* mark : marks) {
    auto* tree = mark->GetComponentInParent<Vantor::Breakable>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->_ItemType(), Vantor::ItemType::Wood);
    EXPECT_LT(Vector3::Distance(tree->transform()->position(), beaver->transform()->position()), 35.0f);
    EXPECT_TRUE(mark->gameObject()->activeInHierarchy());
  }
  // Breaks the tree with damage of 1 at a time, so the test does not depend on how much it can
  // take.
  auto* tree = marks[0]->GetComponentInParent<Vantor::Breakable>();
  while (!tree->IsDead()) tree->Damage(1.0f);
  Engine().StepFrames(1);
  EXPECT_FALSE(marks[0]->gameObject()->activeInHierarchy());
}

TEST_F(ShippedGuidance, FromLevelFourTheArrowHidesOnlyWithinTenUnits) {
  auto* data = Engine().world().FindFirst<Vantor::DataManager>();
  // A new game starts at level 1, so three calls reach 4.
  for (int i = 0; i < 3; ++i) data->NextLevel();
  ASSERT_EQ(data->GetLevel(), 4);
  // Once this returns the distance has to be 10. The test's own target is set afterwards, so that
  // it is the one tracked.
  Engine().world().FindFirst<Vantor::Tutorial>()->ShowIndicator();
  EXPECT_EQ(TargetIndicator::MIN_DIST_TO_TARGET, 10.0f);
  engine::GameObject* target = engine::GameObject::Create("target");
  indicator->ShowTarget(target->transform());
  // A target at 8 would show under the usual minimum of 5 but is hidden under 10; 12 is beyond
  // both.
  for (float d : {8.0f, 12.0f}) {
    target->transform()->SetPosition(beaver->transform()->position() + Vector3{0, 0, d});
    Engine().StepFrames(1);
    EXPECT_EQ(Widget().activeSelf(), d > 10.0f) << d;
  }
}

TEST_F(ShippedGuidance, ANewPlayerIsToldHowToMoveUntilTheFirstDragEvenAcrossARelaunch) {
  // Searches again at every call, because Launch destroys the world the previous hint lived in.
  // Passing true also finds an inactive hint, which the last checks need.
  auto hint = [&] { return Engine().world().FindFirst<Vantor::MoveHint>(true); };
  ASSERT_NE(hint(), nullptr);
  EXPECT_TRUE(hint()->gameObject()->activeInHierarchy());
  Seconds(3.0f);
  EXPECT_TRUE(hint()->gameObject()->activeInHierarchy());  // waits for the player
  Launch();                                                // quit before moving: still there
  ASSERT_NE(hint(), nullptr);
  EXPECT_TRUE(hint()->gameObject()->activeInHierarchy());
  const engine::Vector2 start{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
  engine::Input::InjectTouch(3, engine::TouchPhase::Began, start);
  Engine().StepFrames(1);
  // A drag of 8 percent of the screen's height, sent after a frame in which the touch is seen to
  // begin.
  engine::Input::InjectTouch(3, engine::TouchPhase::Moved,
                             start + engine::Vector2{0, engine::Screen::Height() * 0.08f});
  Engine().StepFrames(5);
  engine::Input::InjectTouch(3, engine::TouchPhase::Ended, start);
  Engine().StepFrames(2);
  EXPECT_FALSE(hint()->gameObject()->activeInHierarchy());

  Launch();  // the second launch on the same data
  ASSERT_NE(hint(), nullptr);
  EXPECT_FALSE(hint()->gameObject()->activeInHierarchy());
}

}  // namespace
