/*
 * Plays the delivery of carried resources the way a player triggers it: the beaver is placed in a
 * site's zone, the build button is pressed, and the stack is sent over piece by piece. Each test
 * fills the inventory, creates a site, then calls Enter, PressBuild and Run in that order. The
 * times in deliveries, recorded by a listener on the site, show how many pieces arrived and how
 * far apart. The last test covers the dam, whose zone also moves the respawn point.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/construction/Step.h"
#include "src/ui/UnlockCanvas.h"
#include "tests/resources/BeaverEconomyFixture.h"

using namespace Vantor;
using damworks_test::BeaverEconomyTest;
namespace economy = damworks_test::economy;

namespace {

// The beaver walks into a site's zone, presses the build button, and the stack feeds the site.
class DropRoutineTest : public BeaverEconomyTest {
 protected:
  void Carry(ItemType type, int count) {
    for (int i = 0; i < count; ++i) inventory->GrabResource(type);
  }
  // Puts the site at x = 20, away from where Leave places the beaver. It takes its first resources
  // before the listener is added, so deliveries holds just what the beaver sends.
  ConstructionFree* SiteNeeding(int required, int alreadyThere, ItemType type = ItemType::Wood) {
    ConstructionFree* site = economy::AddSite("Site", type, required, 5, {20, 0, 0});
    Run(0.04f);
    for (int i = 0; i < alreadyThere; ++i) site->DropResource(1);
    site->OnAddResource.Subscribe([this] { deliveries.push_back(engine::Time::GameTimeDouble()); });
    return site;
  }
  UnlockCanvas* AddUnlockPanel() {
    return economy::Build("UnlockCanvas",
                          [](engine::GameObject& o) {
                            engine::GameObject::Create("Unlock", o.transform())->AddComponent<engine::Button>();
                            o.AddComponent<UnlockCanvas>();
                          })
        ->GetComponent<UnlockCanvas>();
  }
  // Moves the beaver there directly, then runs a few steps so that the zone can notice it.
  void Enter() {
    Place({20, 1, 0});
    Run(0.06f);
  }
  void Leave() {
    Place({0, 1, 0});
    Run(0.04f);
  }
  bool ButtonShown() const { return hud->bBarrage->gameObject()->activeSelf(); }
  void PressBuild() { hud->bBarrage->onClick().Invoke(); }

  std::vector<double> deliveries;
};

TEST_F(DropRoutineTest, ExactlyTheShortfallIsSentATenthOfASecondApart) {
  Carry(ItemType::Wood, 10);
  // 13 required with 10 already there leaves 3 to send, so 7 of the 10 carried must remain.
  ConstructionFree* site = SiteNeeding(13, 10);
  Enter();
  EXPECT_TRUE(ButtonShown());
  PressBuild();
  EXPECT_FALSE(ButtonShown());
  Run(1.0f);
  ASSERT_EQ(deliveries.size(), 3u);
  // Deliveries land on whole frames, so the gap may be off by one frame of 0.02 s.
  EXPECT_NEAR(deliveries[1] - deliveries[0], 0.1, 0.021);
  EXPECT_NEAR(deliveries[2] - deliveries[1], 0.1, 0.021);
  EXPECT_TRUE(site->IsCompleted());
  EXPECT_EQ(inventory->GetResources(ItemType::Wood), 7);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(DropRoutineTest, NothingMoreIsSentAfterLeaving) {
  Carry(ItemType::Wood, 10);
  ConstructionFree* site = SiteNeeding(20, 0);
  Enter();
  PressBuild();
  // Long enough for the first piece and the one 0.1 s later.
  Run(0.15f);
  const size_t sent = deliveries.size();
  EXPECT_GE(sent, 2u);
  Leave();
  EXPECT_FALSE(ButtonShown());
  const size_t atExit = deliveries.size();
  // One more piece may arrive in the short run that registers the exit; after that the count must
  // stand still.
  EXPECT_LE(atExit, sent + 1);
  Run(1.0f);
  EXPECT_EQ(deliveries.size(), atExit);
  // Whatever was sent has arrived and the rest is still carried: no piece is lost or doubled when
  // the beaver leaves midway.
  EXPECT_EQ(site->CurrentResources() + inventory->GetResources(ItemType::Wood), 10);
}

TEST_F(DropRoutineTest, AnEmptyStackAsksForTheOfferWhenTwentyOrMoreAreMissing) {
  UnlockCanvas* panel = AddUnlockPanel();
  // Stone is no use to a wood site, so the beaver counts as empty-handed and must keep all five.
  Carry(ItemType::Stone, 5);
  SiteNeeding(25, 0);
  Enter();
  PressBuild();
  Run(0.05f);
  EXPECT_TRUE(panel->IsDisplayed());
  EXPECT_TRUE(deliveries.empty());
  EXPECT_FALSE(ButtonShown());
  Run(0.5f);  // asked again every 0.1 s, still the one panel
  EXPECT_TRUE(panel->IsDisplayed());
  Leave();
  EXPECT_FALSE(panel->IsDisplayed());
  Run(0.6f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(inventory->GetResources(ItemType::Stone), 5);
}

TEST_F(DropRoutineTest, ASmallShortfallShowsNoOffer) {
  UnlockCanvas* panel = AddUnlockPanel();
  // 25 - 6 leaves 19 missing, just below the threshold of 20 for the offer.
  SiteNeeding(25, 6);
  Enter();
  PressBuild();
  Run(0.3f);
  EXPECT_FALSE(panel->IsDisplayed());
}

// The same walk into the zone is made twice, so the game state is the only difference: at Home
// neither the button nor the respawn point changes, in Playing both do.
TEST_F(DropRoutineTest, TheDamSiteMovesTheRespawnOnlyWhilePlaying) {
  engine::GameObject* dam = economy::Build("Dam", [](engine::GameObject& o) {
    o.transform()->SetPosition({20, 0, 0});
    auto* controller = o.AddComponent<DamController>();
    auto* respawn = engine::GameObject::Create("Respawn", o.transform());
    respawn->transform()->SetLocalPosition({0, 0, -8});
    controller->_respawn = respawn->transform();
    engine::GameObject* step = engine::GameObject::Create("Step", o.transform());
    // The controller's step list and respawn are filled in inside the build callback, along with
    // the site under that step, so the whole dam is wired up before the game runs on.
    controller->_steps = {step->AddComponent<Vantor::Step>()};
    economy::SetUpSite<ConstructionDam>(*engine::GameObject::Create("Site", step->transform()), ItemType::Wood, 5, 5);
  });
  Run(0.04f);
  const engine::Vector3 before = character->RespawnPoint();
  hud->ShowButton(false);
  game->SetState(Game::States::Home);
  Enter();
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(character->RespawnPoint(), before);
  Leave();
  game->SetState(Game::States::Playing);
  Enter();
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(character->RespawnPoint(), dam->GetComponent<DamController>()->Respawn());
}

}  // namespace
