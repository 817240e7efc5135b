/*
 * Plays the shipped game through whole sessions and checks what survives quitting, going Home, or
 * having a map unloaded and loaded again. A test changes the game through touches or direct calls,
 * steps simulated frames so the change takes effect, then usually calls Relaunch, which saves,
 * destroys the run and boots a new one on the same data directory. Pointers into the world die
 * with the old run, so anything used after a relaunch is fetched again, mostly through the
 * fixture's accessors, which look it up on each call. Numbers and vectors copied beforehand remain
 * valid and serve as the baseline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "src/construction/House.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/RemoveAtStep.h"
#include "src/core/ABTestingManager.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/creatures/Health.h"
#include "src/creatures/HealthBar.h"
#include "src/creatures/RiverFlow.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/ResourcesManager.h"
#include "src/levels/Teleporter.h"
#include "src/player/Cam.h"
#include "src/player/GrottoView.h"
#include "src/resources/Breakable.h"
#include "src/resources/Pickup.h"
#include "src/services/MmpManager.h"
#include "tests/app/RelaunchFixture.h"

namespace damworks_test {
namespace {

using Vantor::ItemType;
using Vantor::PowerType;

// No explicit save is made here: the state reaches the disk only through the Quit inside Relaunch.
// inventory() and player() search the current world on each call, so the same expressions reach
// the new objects afterwards.
TEST_F(RelaunchTest, TheCarriedStackAndThePowersReadBackAfterARelaunch) {
  for (int i = 0; i < 5; ++i) inventory()->GrabResource(ItemType::Wood);
  for (int i = 0; i < 3; ++i) inventory()->GrabResource(ItemType::Stone);
  player()->UnlockPower(PowerType::Rage);
  player()->UnlockPower(PowerType::Fly);
  player()->EquipPower(PowerType::Rage);
  Relaunch();
  EXPECT_EQ(inventory()->GetResources(ItemType::Wood), 5);
  EXPECT_EQ(inventory()->GetResources(ItemType::Stone), 3);
  EXPECT_TRUE(player()->HasUnlocked(PowerType::Rage) && player()->HasUnlocked(PowerType::Fly));
  EXPECT_EQ(player()->equipedPower(), PowerType::Rage);

  // Nothing equipped stays nothing equipped, and a second relaunch loses nothing either.
  player()->EquipPower(PowerType::Empty);
  // The second relaunch saves what the first one loaded, so a value that is read correctly but not
  // written back would be lost here.
  Relaunch();
  Relaunch();
  EXPECT_EQ(player()->equipedPower(), PowerType::Empty);
  EXPECT_EQ(player()->unlockedPowers().size(), 2u);
  EXPECT_EQ(inventory()->GetResources(ItemType::Wood), 5);
}

TEST_F(RelaunchTest, BackHomeAndPlayComeBackToTheMapDamAndStackLeftAndALevelTriggerStillWorks) {
  // Finishing a step first puts the dam at step 1, so a map rebuilt from scratch could not pass
  // for the one left behind.
  FinishStep();
  for (int i = 0; i < 4; ++i) inventory()->GrabResource(ItemType::Wood);
  // Held as a Ref and not a plain pointer, so that the test can ask later whether the map still
  // exists.
  const engine::Ref<Vantor::Map> map(currentMap());
  ASSERT_EQ(dam()->ActualStep(), 1);

  Tap(*game()->menuGame->bBack);
  ASSERT_EQ(game()->state(), Vantor::Game::States::Home);
  StepSeconds(1.0f);
  Tap(*game()->menuHome->bPlay);
  ASSERT_EQ(game()->state(), Vantor::Game::States::Playing);
  StepSeconds(2.0f);
  ASSERT_TRUE(map) << "going Home destroyed the live map";
  EXPECT_EQ(currentMap(), map.Get());
  EXPECT_EQ(dam()->ActualStep(), 1);
  EXPECT_EQ(inventory()->GetResources(ItemType::Wood), 4);
  EXPECT_GT(beaver()->transform()->position().y, -1.0f) << "the beaver fell through the world";

  // Walk through the map's south level trigger: the window moves on without a crash.
  std::vector<Vantor::LevelsTrigger*> triggers;
  map->GetComponentsInChildren<Vantor::LevelsTrigger>(triggers);
  ASSERT_FALSE(triggers.empty());
  // South is the smallest z. The search order says nothing about position, so the trigger is
  // picked by comparing coordinates.
  const auto south = *std::min_element(triggers.begin(), triggers.end(), [](auto* a, auto* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  const engine::Vector3 gate = south->transform()->position();
  const engine::Vector3 respawn = dam()->Respawn();
  // Starts 3 units north of the gate, on the respawn point's x and height. The crossing itself is
  // then made with the joystick, so the trigger meets a walking beaver and not one placed on top
  // of it.
  beaver()->transform()->SetPosition({respawn.x, respawn.y, gate.z + 3.0f});
  Step(2);
  Walk({0.0f, -1.0f}, 1.5f);
  EXPECT_LT(beaver()->transform()->position().z, gate.z) << "the beaver did not cross the trigger";
  EXPECT_EQ(loader()->closestMap.Get(), map.Get());
  StepSeconds(1.0f);
}

TEST_F(RelaunchTest, ACurrentMapUnloadedAndLoadedAgainKeepsSavingItsProgress) {
  StandAt(2);
  StandAt(3);
  ASSERT_EQ(MapAt(0), nullptr) << "three maps ahead, the first is unloaded";
  // The way back goes through map 1 because StandAt needs its map in the window already, and map 0
  // returns only once the window has moved back.
  StandAt(1);
  ASSERT_NE(MapAt(0), nullptr);
  StandAt(0);
  // FinishStep and dam() work through currentMap(), so it must be the newly loaded copy of map 0
  // for the step below to be built on the live dam.
  ASSERT_EQ(currentMap(), MapAt(0));
  FinishStep();
  ASSERT_EQ(dam()->ActualStep(), 1);
  Relaunch();
  EXPECT_EQ(dam()->ActualStep(), 1) << "the step built after coming back was not saved";
}

TEST_F(RelaunchTest, EveryMapIndexKeepsItsBiomeInARunAndAcrossRuns) {
  auto* resources = engine::World::Current().FindFirst<Vantor::ResourcesManager>();
  // The loop ends because LevelUp raises currentMapIndex. Standing at each new map moves the
  // window along, so the next index is loaded when its turn comes.
  while (loader()->currentMapIndex < 9) {
    game()->LevelUp();  // what a finished dam calls
    StandAt(loader()->currentMapIndex);
  }
  // Copied by value, since the live list grows as maps further ahead are made.
  const std::vector<int> drawn = resources->levelsReached;
  ASSERT_GE(drawn.size(), 5u) << "a biome for each of maps 7 to 11 at least";
  // Back to 7 unloads the maps past 9; ahead to 11 makes them again, and 12 and 13 too.
  StandAt(7);
  StandAt(9);
  StandAt(11);
  ASSERT_GE(resources->levelsReached.size(), 7u);
  // Only the first drawn.size() entries are compared: if 5 were drawn before and 7 exist now, the
  // first 5 must be unchanged and the other 2 are free.
  EXPECT_EQ(std::vector<int>(resources->levelsReached.begin(),
                             resources->levelsReached.begin() + static_cast<long>(drawn.size())),
            drawn);
  const std::vector<int> all = resources->levelsReached;

  // Another run with other draws builds the saved biomes and draws none at start.
  Relaunch(2);
  // The run was booted with seed 2 instead of 1, so equal lists cannot come from repeating the
  // same draws. The pointer is looked up again because the old world is gone.
  resources = engine::World::Current().FindFirst<Vantor::ResourcesManager>();
  EXPECT_EQ(loader()->currentMapIndex, 9);
  EXPECT_EQ(resources->levelsReached, all);
}

TEST_F(RelaunchTest, TheRiverRisesWithItsDamAndARestoredDamRestoresIt) {
  auto* flow = currentMap()->GetComponentInChildren<Vantor::RiverFlow>();
  ASSERT_NE(flow, nullptr);
  const float start = flow->transform()->position().y;
  // Whether the swim surface is at a height: a short ray down onto it from just above.
  auto swimSurfaceAt = [&](float y) {
    // The ray starts 0.3 above y and is 0.6 long, so it covers y + 0.3 down to y - 0.3; for y = 1
    // that is 1.3 to 0.7. The first thing hit must carry the Water tag, so ground in the way
    // counts as no water.
    const engine::Vector3 at = flow->transform()->position();
    engine::RaycastHit hit;
    return engine::Physics::Raycast({at.x, y + 0.3f, at.z}, {0.0f, -1.0f, 0.0f}, hit, 0.6f) &&
           hit.collider->gameObject()->CompareTag("Water");
  };
  ASSERT_TRUE(swimSurfaceAt(start));

  FinishStep();
  ASSERT_EQ(dam()->ActualStep(), 1);
  EXPECT_NEAR(flow->transform()->position().y, start + Vantor::RiverFlow::STEP_HEIGHT, 1e-3f);
  EXPECT_TRUE(swimSurfaceAt(start + Vantor::RiverFlow::STEP_HEIGHT)) << "the picture rose without the swim surface";
  // This tells the two heights apart only while STEP_HEIGHT exceeds the ray's 0.3 margin; with a
  // smaller step the risen surface would still be hit.
  EXPECT_FALSE(swimSurfaceAt(start));

  Relaunch();
  // swimSurfaceAt captures flow by reference, so this assignment also points the helper at the new
  // run's river.
  flow = currentMap()->GetComponentInChildren<Vantor::RiverFlow>();
  EXPECT_NEAR(flow->transform()->position().y, start + Vantor::RiverFlow::STEP_HEIGHT, 1e-3f);
  EXPECT_TRUE(swimSurfaceAt(start + Vantor::RiverFlow::STEP_HEIGHT));
}

TEST_F(RelaunchTest, WalkingIntoAGrottoOnTheThirdMapTurnsTheCameraAndLeavingTurnsItBack) {
  while (loader()->currentMapIndex < 2) {
    game()->LevelUp();
    StandAt(loader()->currentMapIndex);
  }
  std::vector<Vantor::GrottoView*> grottos;
  currentMap()->GetComponentsInChildren<Vantor::GrottoView>(grottos);
  ASSERT_EQ(grottos.size(), 2u);
  auto* camera = engine::World::Current().FindFirst<Vantor::Cam>();
  // The grotto's position is the target: the beaver is set 7 units before it in z and walks
  // towards greater z.
  const engine::Vector3 inside = grottos[0]->transform()->position();
  // Walk in from the mouth on the island's side, through the input path.
  beaver()->transform()->SetPosition({inside.x, dam()->Respawn().y, inside.z - 7.0f});
  Step(2);
  Walk({0.0f, 1.0f}, 0.8f);
  EXPECT_EQ(camera->_view, Vantor::CameraView::ForwardGrotto);
  // Walking on in the same direction for longer takes the beaver out of the grotto, which must
  // restore the ordinary view.
  Walk({0.0f, 1.0f}, 1.5f);
  EXPECT_EQ(camera->_view, Vantor::CameraView::Player);
}

TEST_F(RelaunchTest, TheBeaversHealthBarIsHiddenUntilItIsHurtThenShowsWhatIsLeft) {
  // The argument true includes inactive objects, which is needed because the bar is hidden until
  // damage is taken.
  auto* bar = beaver()->GetComponentInChildren<Vantor::HealthBar>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->_health.Get(), beaver()->GetComponent<Vantor::Health>());
  EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
  beaver()->GetComponent<Vantor::Health>()->Damage(3.0f);
  StepSeconds(0.5f);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  // A value of 0.7 after 3 damage fits a full health of 10: (10 - 3) / 10.
  EXPECT_NEAR(bar->_slider->value(), 0.7f, 1e-3f);
}

TEST_F(RelaunchTest, TheHouseFollowsTheBeaverToTheNextMap) {
  auto* house = engine::World::Current().FindFirst<Vantor::House>();
  ASSERT_NE(house, nullptr);
  StepSeconds(1.5f);  // it starts moving a second after start
  EXPECT_LT(engine::Vector3::Distance(house->transform()->position(), beaver()->transform()->position()), 15.0f);
  StandAt(1);
  StepSeconds(2.0f);
  // Measured from the respawn point, where StandAt has just put the beaver.
  EXPECT_LT(engine::Vector3::Distance(house->transform()->position(), MapAt(1)->_dam->Respawn()), 15.0f)
      << "the house stayed on the first map";
}

TEST_F(RelaunchTest, TheFordOnwardOpensAtTheDamsFirstLevelAndStaysOpenAfterARelaunch) {
  // Counts the RemoveAtStep components still under a map. It takes the map as an argument so that
  // the neighbouring map can be checked as well as the current one.
  auto jams = [](Vantor::Map* map) {
    std::vector<Vantor::RemoveAtStep*> found;
    map->GetComponentsInChildren<Vantor::RemoveAtStep>(found);
    return found.size();
  };
  ASSERT_EQ(jams(currentMap()), 1u);
  FinishStep();
  EXPECT_EQ(jams(currentMap()), 0u) << "the driftwood stayed after the first level";
  ASSERT_NE(MapAt(1), nullptr);
  EXPECT_EQ(jams(MapAt(1)), 1u) << "the next map's own ford waits for its own dam";
  Relaunch();
  // No step is finished in this run, so the jam has to go while the saved dam is restored or in
  // the few frames Boot steps.
  EXPECT_EQ(jams(currentMap()), 0u) << "a restored dam must clear its ford";
}

TEST_F(RelaunchTest, TheRiverPadsCarryTheBeaverAcrossAndRideUpWithTheirDam) {
  game()->LevelUp();
  StandAt(1);
  ASSERT_EQ(currentMap(), MapAt(1));
  std::vector<Vantor::Teleporter*> pads;
  currentMap()->GetComponentsInChildren<Vantor::Teleporter>(pads);
  ASSERT_EQ(pads.size(), 2u);
  auto byZ = [](auto* a, auto* b) { return a->transform()->position().z < b->transform()->position().z; };
  // Sorted by z so that index 0 is the south pad and index 1 the north one, whatever order the
  // search returned.
  std::sort(pads.begin(), pads.end(), byZ);
  // These are copies taken before the dam rises, and south.y is the baseline for the height checks
  // further down.
  const engine::Vector3 south = pads[0]->transform()->position();
  const engine::Vector3 north = pads[1]->transform()->position();

  // From the south bank, walk north onto the pad: the beaver comes out on the north bank.
  beaver()->transform()->SetPosition({south.x, 0.1f, south.z - 3.0f});
  Step(2);
  Walk({0.0f, 1.0f}, 0.6f);
  StepSeconds(1.0f);
  EXPECT_GT(beaver()->transform()->position().z, north.z) << "the pad did not carry the beaver across";

  FinishStep();
  ASSERT_EQ(dam()->ActualStep(), 1);
  EXPECT_NEAR(pads[0]->transform()->position().y, south.y + Vantor::DamController::STEP_HEIGHT, 1e-3f);
  Relaunch();
  ASSERT_EQ(loader()->currentMapIndex, 1);
  // The stored pointers belong to the run that was destroyed, so they are dropped before the
  // search fills the list again.
  pads.clear();
  currentMap()->GetComponentsInChildren<Vantor::Teleporter>(pads);
  ASSERT_EQ(pads.size(), 2u);
  for (auto* pad : pads)
    EXPECT_NEAR(pad->transform()->position().y, south.y + Vantor::DamController::STEP_HEIGHT, 1e-3f);
}

TEST_F(RelaunchTest, AFinishedLodgeSmokesAndStillSmokesAfterARelaunch) {
  ASSERT_FALSE(currentMap()->constructions().empty());
  // This plain pointer is used only before the relaunch; the smoke lambda fetches the lodge anew
  // on each call and so works on both sides of it.
  Vantor::MultiConstruction* lodge = currentMap()->constructions()[0].Get();
  auto smoke = [&] {
    engine::Transform* found = currentMap()->constructions()[0]->transform()->Find("Roof/Smoke");
    return found && found->gameObject()->activeInHierarchy();
  };
  EXPECT_FALSE(smoke());
  // Sites may open one after another, so each pass fills those open at that moment and then waits
  // 2 seconds for the next. Inactive and completed sites are skipped.
  for (int site = 0; site < 3; ++site) {
    for (const auto& open : lodge->constructions()) {
      if (open->IsActive() && !open->IsCompleted())
        open->DropResource(open->RequiredResources() - open->CurrentResources());
    }
    StepSeconds(2.0f);
  }
  ASSERT_EQ(lodge->CurrentStep(), static_cast<int>(lodge->constructions().size()));
  EXPECT_TRUE(smoke());
  Relaunch();
  EXPECT_TRUE(smoke()) << "a restored lodge is lived in too";
}

TEST_F(RelaunchTest, PiecesOfABrokenTreeStayNearItWithinTheBeaversReach) {
  std::vector<Vantor::Breakable*> breakables;
  currentMap()->GetComponentsInChildren<Vantor::Breakable>(breakables);
  ASSERT_FALSE(breakables.empty());
  // Far from the beaver, so its magnet does not pull the pieces in.
  Vantor::Breakable* tree = breakables[0];
  // The last breakable more than 20 units away wins; if there is none, the first in the list is
  // kept.
  for (Vantor::Breakable* b : breakables) {
    if (engine::Vector3::Distance(b->transform()->position(), beaver()->transform()->position()) > 20.0f) tree = b;
  }
  while (!tree->IsDead()) tree->Damage(1.0f);
  StepSeconds(4.0f);
  // This gathers all pickups under the map, so the check relies on no others lying about far from
  // the broken tree.
  std::vector<Vantor::Pickup*> pieces;
  currentMap()->GetComponentsInChildren<Vantor::Pickup>(pieces);
  ASSERT_FALSE(pieces.empty());
  for (const Vantor::Pickup* piece : pieces) {
    engine::Vector3 d = piece->transform()->position() - tree->transform()->position();
    // Height is dropped so that only the distance rolled along the ground counts.
    d.y = 0.0f;
    EXPECT_LT(d.Magnitude(), 4.0f) << "a piece rolled away";
  }
}

// The fall is only a picture: quitting mid-fall brings back every tree whole, and no fallen copy.
TEST_F(RelaunchTest, ATreeFallingAtAQuitIsStandingAfterTheRelaunch) {
  // Inactive objects are searched too, while those already marked destroyed are left out because
  // they can still hang in the hierarchy.
  auto collapsing = [this] {
    std::vector<engine::Transform*> all;
    currentMap()->GetComponentsInChildren<engine::Transform>(all, true);
    return std::count_if(all.begin(), all.end(), [](engine::Transform* t) {
      const std::string& name = t->gameObject()->name();
      return !t->gameObject()->IsDestroyed() && name.ends_with("Collapsing");
    });
  };
  std::vector<Vantor::Breakable*> breakables;
  currentMap()->GetComponentsInChildren<Vantor::Breakable>(breakables);
  const auto tree = std::find_if(breakables.begin(), breakables.end(),
                                 [](Vantor::Breakable* b) { return b->_collapse == Vantor::CollapseStyle::Fall; });
  ASSERT_NE(tree, breakables.end()) << "the shipped trees fall";
  while (!(*tree)->IsDead()) (*tree)->Damage(1.0f);
  // Half a second is meant to land in the middle of the fall; the count of exactly one confirms it
  // before the game is quit.
  StepSeconds(0.5f);
  ASSERT_EQ(collapsing(), 1);
  Relaunch();
  EXPECT_EQ(collapsing(), 0);
  breakables.clear();
  currentMap()->GetComponentsInChildren<Vantor::Breakable>(breakables);
  // Checks all breakables of the map, not just the felled one. Being alive is not enough: the
  // first child must be switched on as well.
  for (const Vantor::Breakable* b : breakables) {
    EXPECT_FALSE(b->IsDead()) << b->name();
    EXPECT_TRUE(b->transform()->GetChild(0)->gameObject()->activeSelf()) << b->name();
  }
}

TEST_F(RelaunchTest, AfterTheLevelTransferTheBeaverBelongsToTheNextMap) {
  while (loader()->currentMapIndex == 0) FinishStep();
  // The number of steps in the dam is not assumed; the loop above simply builds until the map
  // index changes.
  StepSeconds(6.0f);  // the transfer show
  Vantor::Map* next = MapAt(1);
  ASSERT_NE(next, nullptr);
  EXPECT_LT(engine::Vector3::Distance(beaver()->transform()->position(), next->_dam->Respawn()), 4.0f);
  EXPECT_EQ(loader()->closestMap.Get(), next);
  // One A/B sample keeps the respawn point on purpose.
  if (!game()->ABnoRespawnFix()) {
    // The stored respawn point must match almost exactly, whereas the beaver itself may stand up
    // to 4 units from it.
    EXPECT_LT(engine::Vector3::Distance(beaver()->RespawnPoint(), next->_dam->Respawn()), 0.01f);
  }
}

TEST_F(RelaunchTest, FreshInstallationsOfTheShippedGameDrawTheirSamplesEvenly) {
  std::map<std::string, int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Quit();
    // Quitting writes the store, so the directory is emptied after Quit and before Boot; the other
    // order would leave an old save and no fresh installation.
    std::filesystem::remove_all(dataDir);
    Boot(seed);
    ++seen[Vantor::Quillon::VtManager::instance()->abTestingManager->GetPlayerSample()];
  }
  EXPECT_EQ(seen.size(), 4u) << "the control group and the three samples";
  // Forty draws over four groups average 10 each, and 4 leaves room for chance. The seeds are
  // fixed, so the outcome is repeatable.
  for (const auto& [sample, count] : seen) EXPECT_GE(count, 4) << sample;
}

TEST_F(RelaunchTest, TheTwentiethLaunchSendsItsAttributionEvent) {
  auto* vt = Vantor::Quillon::VtManager::instance();
  EXPECT_EQ(vt->dataManager->GetPlayerLaunchCount(), 1);
  // Each boot adds one: from 18 the next launch is the 19th, which must send nothing, and the one
  // after is the 20th.
  vt->dataManager->SetPlayerLaunchCount(18);
  Relaunch();
  vt = Vantor::Quillon::VtManager::instance();
  EXPECT_TRUE(vt->mmpManager->SentEvents().empty());
  Relaunch();
  vt = Vantor::Quillon::VtManager::instance();
  EXPECT_EQ(vt->dataManager->GetPlayerLaunchCount(), 20);
  EXPECT_EQ(vt->mmpManager->SentEvents(), (std::vector<std::string>{"20_game_launch"}));
}

}  // namespace
}  // namespace damworks_test
