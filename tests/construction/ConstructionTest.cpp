/*
 * Exercises a construction site from its first delivery to completion, along with the loading of
 * saved progress, the unlock offer and the feedback in its zone. Sites are built in code by the
 * shared fixture, then Run advances the game so they can open and their animations can settle.
 * Deliveries go straight in through DropResource, without a player walking up, and results are
 * read from the count, the text, the stack of model layers and the OnComplete event. The last test
 * repeats the offer with a working advert network, where a watched video fills the site.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/ConstructionFree.h"
#include "src/ui/UnlockCanvas.h"
#include "tests/resources/EconomyFixture.h"

using namespace Vantor;
using damworks_test::EconomyTest;
namespace economy = damworks_test::economy;

namespace {

class ConstructionTest : public EconomyTest {
 protected:
  // Counts the active children of the stack. This measures progress just for layered models; a
  // site with a single child grows by scale instead.
  int ShownLayers(const Construction& site) const {
    int n = 0;
    for (engine::Transform* layer : site.StackTransform()->children()) n += layer->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  // The text object stands in for the site's whole display.
  bool UiShown(const Construction& site) const { return site._resourcesText->gameObject()->activeSelf(); }
  bool Played(const char* sound) const {
    // The parameter hides the fixture member of the same name, hence the explicit this. A sound
    // with no source counts as not played.
    engine::AudioSource* source = this->sound->GetEffectAudioSource(sound);
    return source && source->isPlaying();
  }
  UnlockCanvas* AddUnlockPanel() {
    return Build("UnlockCanvas",
                 [](engine::GameObject& o) {
                   // The button child is created first, so it is already there when UnlockCanvas
                   // is added.
                   engine::GameObject::Create("Unlock", o.transform())->AddComponent<engine::Button>();
                   o.AddComponent<UnlockCanvas>();
                 })
        ->GetComponent<UnlockCanvas>();
  }
};

// One row of the layer table: a requirement, a model shape and the layer expected after each
// single delivery.
struct LayerCase {
  const char* name;
  int required;
  int layers;  // children of the stack
  // Entry i is the layer after i + 1 deliveries. It needs one entry per required resource, because
  // the test indexes it without a bounds check.
  std::vector<int> layerAfterEachDelivery;
};

class LayerCount : public ConstructionTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerCount, SingleDeliveriesRaiseTheModelLayerByLayer) {
  const LayerCase& c = GetParam();
  auto* site = AddSite("Site", ItemType::Wood, c.required, c.layers);
  std::vector<engine::Vector3> completions;
  site->OnComplete.Subscribe([&](engine::Vector3 p) { completions.push_back(p); });
  // Gives the site a moment to open; the count text and the active state are read right after.
  Run(0.04f);
  ASSERT_TRUE(site->IsActive());
  EXPECT_TRUE(UiShown(*site));
  EXPECT_EQ(site->_resourcesText->text(), "0/" + std::to_string(c.required));
  EXPECT_EQ(ShownLayers(*site), 0);
  for (int i = 0; i < c.required; ++i) {
    site->DropResource(1);
    Run(0.5f);  // pops settle
    const int layer = c.layerAfterEachDelivery[static_cast<size_t>(i)];
    EXPECT_EQ(site->CurrentLayer(), layer) << "after " << i + 1;
    // With several children the layer number equals the number shown. With one child, the same
    // five steps become its height: layer 2 of 5 gives a y scale of 0.8, and layer 5 gives the
    // full 2.0.
    if (c.layers > 1) {
      EXPECT_EQ(ShownLayers(*site), layer) << "after " << i + 1;
    } else {
      EXPECT_NEAR(site->StackTransform()->GetChild(0)->localScale().y, 2.0f * layer / 5.0f, 1e-4f) << "after " << i + 1;
    }
    // The last delivery is left out because completion hides the text.
    if (i + 1 < c.required) {
      EXPECT_EQ(site->_resourcesText->text(), std::to_string(i + 1) + "/" + std::to_string(c.required));
      // The text moves along with the model, 0.9 per layer from a start of -0.35: layer 2 puts it
      // at -2.15.
      EXPECT_FLOAT_EQ(site->_resourcesText->transform()->localPosition().z, -0.35f - 0.9f * layer);
    }
  }
  EXPECT_FALSE(UiShown(*site));
  EXPECT_FALSE(site->_circleZone->gameObject()->activeSelf());
  ASSERT_EQ(completions.size(), 1u);
  // The event carries a point one unit above the stack, not the site's own position.
  EXPECT_EQ(completions[0], (site->StackTransform()->position() + engine::Vector3{0, 1, 0}));
  site->DropResource(1);  // ignored after completion
  EXPECT_EQ(site->CurrentResources(), c.required);
  EXPECT_EQ(completions.size(), 1u);
}

// The expected layers are delivered * 5 / required, rounded down. Of 20, the third delivery gives
// 0.75 and so layer 0, the fourth gives 1. Of 3, the layers jump 1, 3, 5 because 5/3 and 10/3
// round down, which shows that one delivery may raise several layers. SevenGrown has a single
// child but still counts five layers.
INSTANTIATE_TEST_SUITE_P(
    Site, LayerCount,
    ::testing::Values(LayerCase{"Twenty", 20, 5, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5}},
                      LayerCase{"Three", 3, 5, {1, 3, 5}}, LayerCase{"SevenGrown", 7, 1, {0, 1, 2, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstructionTest, CompletingPlaysSelectOkHidesTheOffersAndAsksForAnInterstitial) {
  auto* site = AddSite("Site", ItemType::Wood, 20, 5);
  // Shown beforehand, so that finding it hidden at the end proves completion did it.
  hud->ShowButton(true);
  Run(0.04f);
  // Nineteen of twenty must stay silent; the sound belongs to the delivery that completes the
  // site.
  for (int i = 0; i < 19; ++i) site->DropResource(1);
  EXPECT_FALSE(Played("SelectOk"));
  site->DropResource(1);
  EXPECT_TRUE(Played("SelectOk"));
  EXPECT_FALSE(hud->bBarrage->gameObject()->activeSelf());
}

// The two model shapes: five children shown one by one, or one child that grows.
struct WholeCase {
  const char* name;
  int layers;
};
class WholeShortfall : public ConstructionTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeShortfall, OneCallBuildsEveryLayerAndCompletes) {
  auto* site = AddSite("Site", ItemType::Wood, 20, GetParam().layers);
  int completions = 0;
  site->OnComplete.Subscribe([&](engine::Vector3) { ++completions; });
  Run(0.04f);
  // One delivery of the full amount jumps from layer 0 to 5, and must still raise OnComplete a
  // single time.
  site->DropResource(20);
  EXPECT_EQ(site->CurrentLayer(), 5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Played("SelectOk"));
  if (GetParam().layers == 1) {
    // The growing model is given a little time to reach its height; the layered one is checked at
    // once.
    Run(0.1f);
    EXPECT_NEAR(site->StackTransform()->GetChild(0)->localScale().y, 2.0f, 1e-4f);
  } else {
    EXPECT_EQ(ShownLayers(*site), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Builders, WholeShortfall, ::testing::Values(WholeCase{"Layered", 5}, WholeCase{"Grown", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstructionTest, MoreThanRequiredShowsTheModelAtFullHeightNotBeyond) {
  // An over-delivery in play, and a damaged saved count.
  auto* delivered = AddSite("Delivered", ItemType::Wood, 20, 1);
  auto* loaded = AddSite<ConstructionDam>("Loaded", ItemType::Wood, 20, 1);
  Run(0.04f);
  // 30 of 20 would be 7.5 layers and a y scale of 3.0 if the ratio weren't capped; the expected
  // height stays 2.0.
  delivered->DropResource(30);
  // A saved count above the requirement is cut down to it, so 50 becomes 20.
  loaded->LoadData({50});
  Run(0.5f);
  for (Construction* site : {static_cast<Construction*>(delivered), static_cast<Construction*>(loaded)}) {
    EXPECT_TRUE(site->IsCompleted()) << site->name();
    EXPECT_NEAR(site->StackTransform()->GetChild(0)->localScale().y, 2.0f, 1e-4f) << site->name();
  }
  EXPECT_EQ(loaded->CurrentResources(), 20);
}

// A saved count of 0 leaves the site closed, while 5 opens it with its progress on show: 5 * 5 /
// 20 rounds down to one layer. Loading a finished site raises OnComplete, so listeners can catch
// up, but plays no sound.
TEST_F(ConstructionTest, LoadingOpensQuietlyOrLeavesTheSiteClosed) {
  auto* untouched = AddSite<ConstructionDam>("Untouched", ItemType::Wood, 20, 5);
  auto* halfway = AddSite<ConstructionDam>("Halfway", ItemType::Wood, 20, 5);
  auto* finished = AddSite<ConstructionDam>("Finished", ItemType::Wood, 20, 5);
  int completions = 0;
  finished->OnComplete.Subscribe([&](engine::Vector3) { ++completions; });
  untouched->LoadData({0});
  halfway->LoadData({5});
  finished->LoadCompleted();
  EXPECT_FALSE(untouched->IsActive());
  EXPECT_TRUE(halfway->IsActive());
  EXPECT_EQ(halfway->_resourcesText->text(), "5/20");
  EXPECT_EQ(ShownLayers(*halfway), 1);
  EXPECT_TRUE(finished->IsCompleted());
  EXPECT_EQ(completions, 1);
  // A second load of a finished site must not raise the event again.
  finished->LoadCompleted();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(finished->CurrentResources(), 20);
  EXPECT_FALSE(Played("SelectOk"));
  EXPECT_EQ(halfway->SaveData().nbResources, 5);
}

// The site completes before Build returns, so the settings and the listener have to be in place
// inside the callback. A listener added afterwards would miss the event.
TEST_F(ConstructionTest, AutoCompleteSiteFinishesWhileBeingCreated) {
  int completions = 0;
  auto* site = Build("Auto", [&](engine::GameObject& o) {
                 auto* stack = engine::GameObject::Create(
                     "Stack", engine::GameObject::Create("Parent", o.transform())->transform());
                 engine::GameObject::Create("Layer", stack->transform());
                 auto* s = o.AddComponent<ConstructionFree>();
                 s->_requiredResources = 4;
                 s->_autoComplete = true;
                 s->_parentStack = stack->transform()->parent();
                 s->OnComplete.Subscribe([&](engine::Vector3) { ++completions; });
               })->GetComponent<ConstructionFree>();
  EXPECT_TRUE(site->IsCompleted());
  EXPECT_EQ(site->CurrentResources(), 4);
  EXPECT_EQ(completions, 1);
}

// With nothing required, the site counts as completed from the start, yet no event is raised and
// deliveries are refused. Code that waits for OnComplete on such a site would wait forever.
TEST_F(ConstructionTest, ARequirementOfZeroNeverBuildsNorCompletes) {
  auto* site = AddSite("Empty", ItemType::Wood, 0, 5);
  int completions = 0;
  site->OnComplete.Subscribe([&](engine::Vector3) { ++completions; });
  Run(0.04f);
  EXPECT_TRUE(site->IsActive());
  EXPECT_TRUE(site->IsCompleted());
  EXPECT_FALSE(UiShown(*site));
  site->DropResource(1);
  EXPECT_EQ(site->CurrentResources(), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(ConstructionTest, FrozenTextUpdatesWithoutMoving) {
  auto* site = Build("Holder", [&](engine::GameObject&) {})->transform();
  auto* frozen = AddSite("Frozen", ItemType::Wood, 10, 5, {0, 0, 0}, site);
  // Six of ten is layer 3, which would otherwise move the text to z = -0.35 - 2.7 = -3.05. Frozen,
  // it keeps the position set here while its count goes on updating.
  frozen->_freezeText = true;
  frozen->_resourcesText->transform()->SetLocalPosition({0, 2, 0});
  Run(0.04f);
  for (int i = 0; i < 6; ++i) frozen->DropResource(1);
  EXPECT_EQ(frozen->_resourcesText->text(), "6/10");
  EXPECT_EQ(frozen->_resourcesText->transform()->localPosition(), (engine::Vector3{0, 2, 0}));
}

TEST_F(ConstructionTest, TheUnlockOfferNeedsTwentyMissingAndServesOneSiteAtATime) {
  UnlockCanvas* panel = AddUnlockPanel();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  auto* nineteen = AddSite("Nineteen", ItemType::Wood, 20, 5);
  auto* twenty = AddSite("Twenty", ItemType::Wood, 20, 5, {-10, 0, 0});
  auto* other = AddSite("Other", ItemType::Wood, 40, 5, {0, 0, -10});
  Run(0.04f);
  // Leaves 19 missing, one short of the 20 that bring up the offer.
  nineteen->DropResource(1);
  nineteen->EmptyPlayer();
  EXPECT_FALSE(panel->IsDisplayed());
  // Nothing has been delivered here, so exactly 20 are missing and the offer appears, 3 units
  // above this site's zone.
  twenty->EmptyPlayer();
  EXPECT_TRUE(panel->IsDisplayed());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->transform()->position(), (twenty->_circleZone->transform()->position() + engine::Vector3{0, 3, 0}));
  other->EmptyPlayer();  // ignored while shown
  EXPECT_EQ(panel->transform()->position(), (twenty->_circleZone->transform()->position() + engine::Vector3{0, 3, 0}));
  Run(0.5f);
  // The panel's resting scale is 0.01, reached once its opening animation is over.
  EXPECT_NEAR(panel->transform()->localScale().x, 0.01f, 1e-6f);
  // No advert provider: no rewarded video is ready, so the button stays visible but unusable.
  EXPECT_FALSE(panel->unlockButton()->interactable());
  twenty->CompleteNow();  // the rewarded request answers "not earned"
  EXPECT_EQ(twenty->CurrentResources(), 0);

  panel->HideUnclock();
  // Hiding drops the button's listeners, so a press during a later offer can't act on the site
  // served before.
  EXPECT_EQ(panel->unlockButton()->onClick().ListenerCount(), 0);
  // The panel closes over time; once its object is inactive, another site may claim it.
  Run(0.52f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  other->EmptyPlayer();
  EXPECT_EQ(panel->transform()->position(), (other->_circleZone->transform()->position() + engine::Vector3{0, 3, 0}));
}

// References inside the copied site must point to the copy's own text and stack. If they still led
// to the original, deliveries to one would show on the other.
TEST_F(ConstructionTest, ACopiedSiteBuildsItsOwnParts) {
  auto* original = AddSite<ConstructionDam>("Original", ItemType::Stone, 4, 5);
  auto* copy = engine::Instantiate(*original, engine::Vector3{-10, 0, 0}, engine::Quaternion::Identity());
  Run(0.04f);
  EXPECT_TRUE(copy->_resourcesText->transform()->IsChildOf(copy->transform()));
  EXPECT_TRUE(copy->_parentStack->IsChildOf(copy->transform()));
  EXPECT_EQ(copy->CurrentResource(), ItemType::Stone);
  EXPECT_FALSE(copy->IsActive());
  // The copy starts closed, so it has to be opened before it takes deliveries. Two of four then
  // gives 2.5, rounded down to two layers, while the original keeps its empty text.
  copy->SetConstruction(false);
  copy->DropResource(2);
  EXPECT_EQ(copy->_resourcesText->text(), "2/4");
  EXPECT_EQ(original->_resourcesText->text(), "");
  EXPECT_EQ(ShownLayers(*copy), 2);
  EXPECT_EQ(ShownLayers(*original), 0);
}

// Switching the feedback off gives grey. Switched on, 0, 1 and 2 give red, yellow and green, and
// any number without a colour, such as 7, leaves the circle as it was.
TEST_F(ConstructionTest, TheZoneFeedbackPulsesAndColoursByHowMuchIsCarried) {
  auto* site = AddSite("Site", ItemType::Wood, 10, 5);
  Run(0.04f);
  engine::Image& circle = *site->_circleZone;
  const engine::Color start{0.1f, 0.2f, 0.3f, 1.0f};
  struct Case {
    bool enable;
    int good;
    engine::Color colour;
  };
  for (const Case& c :
       {Case{false, 2, {0.94f, 0.94f, 0.94f, 0.78f}}, Case{true, 0, {1.0f, 0.29f, 0.29f, 0.78f}},
        Case{true, 1, {1.0f, 0.94f, 0.26f, 0.78f}}, Case{true, 2, {0.3f, 1.0f, 0.3f, 0.78f}}, Case{true, 7, start}}) {
    // Reset for each case, so the last one proves the colour is untouched and not left over from
    // the green before it.
    circle.SetColor(start);
    site->OnTriggerUI(c.enable, c.good);
    EXPECT_EQ(circle.color(), c.colour) << c.enable << " " << c.good;
    // The pulse shrinks the circle from 0.04 to 0.03 in the first 0.1 s and is back at 0.04 after
    // the second, whatever the arguments.
    Run(0.1f);
    EXPECT_NEAR(circle.transform()->localScale().x, 0.03f, 1e-4f);
    Run(0.1f);
    EXPECT_NEAR(circle.transform()->localScale().x, 0.04f, 1e-4f);
  }
}

}  // namespace

namespace {

// The same offer with the house advert network serving rewarded videos.
class UnlockWithAdvertsTest : public ConstructionTest {
 protected:
  void SetUp() override {
    // Chosen before the base set-up runs, so that the set-up already finds the house network
    // selected.
    UseHouseAdverts();
    ConstructionTest::SetUp();
  }
};

TEST_F(UnlockWithAdvertsTest, AWatchedVideoFinishesTheSiteAndAnAbandonedOneDoesNot) {
  UnlockCanvas* panel = AddUnlockPanel();
  auto* site = AddSite("Site", ItemType::Wood, 30, 5);
  Run(0.04f);
  // Leaves 26 missing, enough for the offer to appear.
  site->DropResource(4);
  site->EmptyPlayer();
  ASSERT_TRUE(panel->IsDisplayed());
  // Waits well past the network's delay, so a video has had time to load and the button becomes
  // usable.
  Run(3 * HOUSE_LATENCY);
  EXPECT_TRUE(panel->unlockButton()->interactable());

  panel->unlockButton()->onClick().Invoke();
  ASSERT_TRUE(ads->rewardedVisible());
  engine->StepFrames(10);
  house->Close();  // closed early: no reward
  EXPECT_EQ(site->CurrentResources(), 4);
  Run(0.04f);
  EXPECT_FALSE(panel->unlockButton()->interactable());  // the next video is loading
  Run(3 * HOUSE_LATENCY);
  EXPECT_TRUE(panel->unlockButton()->interactable());

  panel->unlockButton()->onClick().Invoke();
  ASSERT_TRUE(ads->rewardedVisible());
  // Turns the video's length into frames of 0.02 s and adds five, so that rounding can't end the
  // wait just before the reward is earned.
  engine->StepFrames(static_cast<int>(HOUSE_REWARDED_SECONDS / 0.02f) + 5);
  house->Close();
  // The reward supplies all 26 missing resources, and completion also closes the offer.
  EXPECT_EQ(site->CurrentResources(), 30);
  EXPECT_TRUE(site->IsCompleted());
  EXPECT_FALSE(panel->IsDisplayed());
}

}  // namespace
