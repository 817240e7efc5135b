/*
 * Checks how finished sites drive what is built around them: dams that advance step by step,
 * lodges that open room after room, spawners, objects removed at a step, and the house that
 * follows the beaver. The fixture builds a dam in code and records its level-ups and completions,
 * then the tests deliver resources and run the clock to just before and just after an expected
 * moment. Live play and restoring are compared throughout: live steps pause for a 2 s show, while
 * restored ones pass without delay or sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/ConstructionSpawner.h"
#include "src/construction/DamController.h"
#include "src/construction/House.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/RemoveAtStep.h"
#include "src/construction/Step.h"
#include "tests/resources/BeaverEconomyFixture.h"

using namespace Vantor;
using damworks_test::BeaverEconomyTest;
namespace economy = damworks_test::economy;

namespace {

// A dam far from the beaver: steps of sites needing 2 each, a view point, a respawn point,
// the teleporter, a rock and a geyser that go when the dam is complete.
class DamTest : public BeaverEconomyTest {
 protected:
  // Builds one step object per entry, with that many sites under it. The sites list is flat and in
  // step order, so {2, 1} puts sites[0] and sites[1] in step 0 and sites[2] in step 1.
  DamController* AddDam(const std::vector<int>& sitesPerStep, engine::Vector3 at = {40, 0, 0}) {
    // The list describes the latest dam. A test with two dams must copy it before the second call,
    // whereas levelUps and completions keep adding up over both.
    sites.clear();
    DamController* dam = nullptr;
    economy::Build("Dam", [&](engine::GameObject& o) {
      o.transform()->SetPosition(at);
      dam = o.AddComponent<DamController>();
      dam->_damView = engine::GameObject::Create("DamView", o.transform())->transform();
      dam->_respawn = engine::GameObject::Create("Respawn", o.transform())->transform();
      dam->_respawn->SetLocalPosition({0, 0, -10});
      dam->_tp = engine::GameObject::Create("Teleporter", o.transform());
      rock = engine::GameObject::Create("Rock", o.transform());
      geyser = engine::GameObject::Create("Geyser", o.transform());
      geyser->AddComponent<engine::ParticleSystem>();
      // The two objects differ on purpose: the rock is plain and the geyser has a particle system,
      // and completing the dam treats them differently.
      dam->_objectsToDisableOnComplete = {rock, geyser};
      dam->_fxComplete = economy::Template("Sparkles", [](engine::GameObject&) {});
      for (size_t s = 0; s < sitesPerStep.size(); ++s) {
        engine::GameObject* step = engine::GameObject::Create("Step" + std::to_string(s), o.transform());
        dam->_steps.push_back(step->AddComponent<Vantor::Step>());
        for (int i = 0; i < sitesPerStep[s]; ++i) {
          engine::GameObject* site = engine::GameObject::Create("Site", step->transform());
          site->transform()->SetLocalPosition({static_cast<float>(i) * 5, 0, static_cast<float>(s) * 5});
          // Each site needs 2 units, so one delivery of 1 leaves it open and one of 2 completes
          // it.
          sites.push_back(economy::SetUpSite<ConstructionDam>(*site, ItemType::Wood, 2, 5));
        }
      }
    });
    // Subscribed after Build has returned, so events raised while the dam is being created are not
    // recorded.
    dam->OnLevelUp.Subscribe([this](float t) { levelUps.push_back(t); });
    dam->OnComplete.Subscribe([this] { ++completions; });
    return dam;
  }

  bool Played(const char* name) const {
    engine::AudioSource* source = sound->GetEffectAudioSource(name);
    return source && source->isPlaying();
  }

  std::vector<ConstructionDam*> sites;
  std::vector<float> levelUps;
  int completions = 0;
  engine::GameObject* rock = nullptr;
  engine::GameObject* geyser = nullptr;
};

TEST_F(DamTest, TwoStepDamShowsEachLevelUpAndLevelsTheGameUpAtTheEnd) {
  DamController* dam = AddDam({2, 1});
  Run(0.04f);
  EXPECT_FALSE(dam->_tp->activeSelf());
  dam->PlayFirstStep();
  EXPECT_TRUE(sites[0]->IsActive());
  EXPECT_TRUE(sites[1]->IsActive());
  EXPECT_FALSE(sites[2]->IsActive());

  sites[0]->DropResource(1);
  EXPECT_TRUE(dam->_tp->activeSelf());  // the first delivery shows the teleporter
  sites[0]->DropResource(1);
  // One of the two sites in the step is done; the step ends only with the second.
  EXPECT_TRUE(levelUps.empty());
  sites[1]->DropResource(2);
  EXPECT_TRUE(Played("Win"));
  // The value passed on is the length of the show in seconds, and the runs below test both sides
  // of it: 1.9 s is still held, 2.1 s is released.
  EXPECT_EQ(levelUps, (std::vector<float>{2.0f}));
  EXPECT_EQ(dam->ActualStep(), 1);
  EXPECT_TRUE(controller->stopped());
  EXPECT_EQ(cam->_view, CameraView::Dam);
  // The respawn point rises by 3 for each finished step, so it is 3 higher after one and 6 after
  // two.
  EXPECT_EQ(dam->Respawn(), (dam->_respawn->position() + engine::Vector3{0, 3, 0}));

  Run(1.9f);
  EXPECT_TRUE(controller->stopped());
  EXPECT_EQ(cam->_view, CameraView::Dam);
  // The next step's site stays closed during the show and opens when the camera returns.
  EXPECT_FALSE(sites[2]->IsActive());  // no delivery during the show
  Run(0.2f);
  EXPECT_FALSE(controller->stopped());
  EXPECT_EQ(cam->_view, CameraView::Player);
  EXPECT_TRUE(sites[2]->IsActive());
  EXPECT_TRUE(rock->activeSelf());

  sites[2]->DropResource(2);
  // The game started at level 1; completing the last step of the dam raises it.
  EXPECT_EQ(data->GetLevel(), 2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(dam->ActualStep(), 2);
  EXPECT_EQ(dam->Respawn(), (dam->_respawn->position() + engine::Vector3{0, 6, 0}));
  EXPECT_FALSE(rock->activeSelf());
  // The geyser stays active and only stops emitting, so particles already in the air can live out
  // their time. The rock is switched off at once.
  EXPECT_TRUE(geyser->activeSelf());
  EXPECT_FALSE(geyser->GetComponent<engine::ParticleSystem>()->IsEmitting());
}

TEST_F(DamTest, LoadCompletedRestoresThreeStepsQuietly) {
  DamController* dam = AddDam({1, 2, 1});
  Run(0.04f);
  dam->LoadCompleted();
  EXPECT_EQ(dam->ActualStep(), 3);
  // Each restored step still raises a level-up, but with a length of 0, so listeners can tell it
  // from a live one of 2 s.
  EXPECT_EQ(levelUps, (std::vector<float>{0, 0, 0}));
  for (ConstructionDam* site : sites) EXPECT_TRUE(site->IsCompleted());
  EXPECT_FALSE(Played("Win"));
  EXPECT_FALSE(Played("SelectOk"));
  EXPECT_TRUE(dam->_tp->activeSelf());
  EXPECT_FALSE(rock->activeSelf());
  // Restoring does not raise OnComplete or the game level; otherwise each load of a finished dam
  // would count as a new win.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(data->GetLevel(), 1);
  Run(0.04f);  // a hold of 0 s lets go at the next pass of delayed calls
  EXPECT_FALSE(controller->stopped());
}

TEST_F(DamTest, ASavedDamComesBackAtItsStepWithItsCounts) {
  DamController* dam = AddDam({2, 1, 1});
  Run(0.04f);
  int loaded = 0;
  dam->OnLoaded.Subscribe([&] { ++loaded; });
  // The step number comes first, then one count per site, flat over the steps. Sites 0 and 1 are
  // full, site 2 of step 1 has 1 of 2, and site 3 belongs to a step that is not open yet.
  const DamData record{1, {{2}, {2}, {1}, {0}}};
  dam->LoadData(&record);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(dam->ActualStep(), 1);
  EXPECT_TRUE(sites[0]->IsCompleted());
  EXPECT_TRUE(sites[2]->IsActive());
  EXPECT_EQ(sites[2]->_resourcesText->text(), "1/2");
  EXPECT_FALSE(sites[3]->IsActive());
  const DamData saved = dam->SaveData();
  EXPECT_EQ(saved.curStep, 1);
  ASSERT_EQ(saved.constructions.size(), 4u);
  EXPECT_EQ(saved.constructions[2].nbResources, 1);

  sites[2]->DropResource(1);  // live from here: the show, then the last step opens
  // back() is used because restoring step 0 may already have added an entry before this one.
  EXPECT_EQ(levelUps.back(), 2.0f);
  Run(2.1f);
  EXPECT_TRUE(sites[3]->IsActive());
}

TEST_F(DamTest, RemoveAtStepGoesAfterTheShowOrAtOnceWhenRestoring) {
  DamController* live = AddDam({1, 1});
  auto watch = [](DamController* dam) {
    // The dam and step are set inside the Build callback, so they are in place before the
    // component runs its first frame.
    return economy::Build("Boulder", [dam](engine::GameObject& o) {
      auto* remover = o.AddComponent<RemoveAtStep>();
      remover->_dam = dam;
      remover->_step = 1;
    });
  };
  // The Ref turns false once the object is destroyed, so it can be tested afterwards where a plain
  // pointer would dangle.
  engine::Ref<engine::GameObject> boulder = watch(live);
  // AddDam below refills sites, so the live dam's sites are kept here.
  const std::vector<ConstructionDam*> liveSites = sites;
  DamController* restored = AddDam({1, 1}, {-40, 0, 0});
  engine::Ref<engine::GameObject> restoredBoulder = watch(restored);
  Run(0.04f);
  live->PlayFirstStep();
  liveSites[0]->DropResource(2);
  // The boulder must outlast the 2 s show: still there at 1.9 s, gone at 2.1 s. The restored dam
  // has no show, so one short run is enough for its boulder.
  Run(1.9f);
  EXPECT_TRUE(boulder);
  Run(0.2f);
  EXPECT_FALSE(boulder);

  restored->LoadCompleted();
  Run(0.04f);
  EXPECT_FALSE(restoredBoulder);
}

TEST_F(DamTest, ALodgeOpensItsSitesOneByOne) {
  MultiConstruction* lodge = nullptr;
  std::vector<ConstructionDam*> rooms;
  // Both outer variables are overwritten by each call. After the second one, rooms holds the
  // restored lodge's sites, which is why the live ones are copied in between.
  auto build = [&](const char* name, engine::Vector3 at) {
    rooms.clear();
    economy::Build(name, [&](engine::GameObject& o) {
      o.transform()->SetPosition(at);
      lodge = o.AddComponent<MultiConstruction>();
      lodge->_fxComplete = economy::Template("Confetti", [](engine::GameObject& fx) { fx.SetTag("Confetti"); });
      for (int i = 0; i < 3; ++i) {
        rooms.push_back(economy::SetUpSite<ConstructionDam>(*engine::GameObject::Create("Room", o.transform()),
                                                            ItemType::Stone, 2, 1));
      }
    });
    return lodge;
  };
  MultiConstruction* live = build("Lodge", {30, 0, 30});
  const std::vector<ConstructionDam*> liveRooms = rooms;
  MultiConstruction* restored = build("OldLodge", {-30, 0, 30});
  Run(0.04f);
  EXPECT_TRUE(liveRooms[0]->IsActive());
  EXPECT_FALSE(liveRooms[1]->IsActive());
  // Counts tagged objects at the root of the active scene, where the effect is spawned. The
  // template does not count, as the later check for 0 shows.
  auto effects = [this] {
    int n = 0;
    engine::Scene& scene = engine->world().ActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i) n += scene.GetRoot(i)->CompareTag("Confetti") ? 1 : 0;
    return n;
  };
  liveRooms[0]->DropResource(2);
  EXPECT_EQ(live->CurrentStep(), 1);
  EXPECT_TRUE(liveRooms[1]->IsActive());
  EXPECT_FALSE(liveRooms[2]->IsActive());
  EXPECT_EQ(effects(), 1);
  // The effect is removed between 1.9 s and 2.1 s after the room completes.
  Run(1.9f);
  EXPECT_EQ(effects(), 1);
  Run(0.2f);
  EXPECT_EQ(effects(), 0);

  // Restoring: the handler that the start subscribed still advances past the end.
  restored->LoadCompleted();
  for (ConstructionDam* room : rooms) EXPECT_TRUE(room->IsCompleted());
  EXPECT_GE(restored->CurrentStep(), 2);
  const MultiConstructionData saved = restored->SaveData();
  EXPECT_EQ(saved.constructions.size(), 3u);
  // The saved count is the full 2, so a restored room is saved just like one built by hand.
  EXPECT_EQ(saved.constructions[2].nbResources, 2);
}

TEST_F(DamTest, ASpawnerReleasesItsBodyAfterTheSiteCompletes) {
  ConstructionDam* site = nullptr;
  ConstructionSpawner* spawner = nullptr;
  engine::GameObject* shown = nullptr;
  economy::Build("Lodge", [&](engine::GameObject& o) {
    o.transform()->SetPosition({-20, 0, 0});
    site = economy::SetUpSite<ConstructionDam>(o, ItemType::Wood, 2, 5);
    auto* point = engine::GameObject::Create("SpawnPoint", o.transform());
    point->transform()->SetLocalPosition({0, 1, 0});
    point->transform()->SetLocalEulerAngles({0, 90, 0});
    shown = engine::GameObject::Create("Door", o.transform());
    spawner = o.AddComponent<ConstructionSpawner>();
    spawner->_construction = site;
    spawner->_spawnPoint = point->transform();
    spawner->_objectsToActivate = {shown};
    spawner->_prefab = economy::Template("Crate", [](engine::GameObject& crate) {
      crate.SetTag("Crate");
      crate.AddComponent<engine::BoxCollider>();
      crate.AddComponent<engine::Rigidbody>();
    });
  });
  Run(0.04f);
  EXPECT_FALSE(shown->activeSelf());
  site->SetConstruction(false);
  site->DropResource(2);
  // The spawner waits about 0.2 s after completion: nothing at 0.16 s, the door and the crate by
  // 0.22 s.
  Run(0.16f);
  EXPECT_FALSE(shown->activeSelf());
  Run(0.06f);
  EXPECT_TRUE(shown->activeSelf());
  engine::Rigidbody* crate = nullptr;
  engine::Scene& scene = engine->world().ActiveScene();
  for (int i = 0; i < scene.rootCount(); ++i) {
    if (scene.GetRoot(i)->CompareTag("Crate")) crate = scene.GetRoot(i)->GetComponent<engine::Rigidbody>();
  }
  ASSERT_NE(crate, nullptr);
  // The crate is kinematic while it grows and glides out, so physics cannot push it off its path.
  // It is full size 0.2 s later and is released to physics after about 1 s.
  EXPECT_TRUE(crate->isKinematic());
  EXPECT_LT(crate->transform()->localScale().x, 0.5f);
  Run(0.2f);
  EXPECT_EQ(crate->transform()->localScale(), engine::Vector3::One());
  Run(0.82f);
  EXPECT_FALSE(crate->isKinematic());
  // Measured from the spawn point, which is the lodge at -20 plus the local height of 1.
  const engine::Vector3 glided = crate->transform()->position() - engine::Vector3{-20, 1, 0};
  EXPECT_NEAR(glided.x, 3.0f, 0.1f);  // forward of a point turned 90° is +x
  EXPECT_NEAR(glided.z, 0.0f, 1e-3f);
}

class HouseTest : public DamTest {
 protected:
  // A house straight behind the beaver along the depth axis, started and then stepped until it moves.
  House* AddHouse(float behind) {
    House* house = economy::Build("House", [&](engine::GameObject& o) {
                     o.transform()->SetPosition({0, 1, -behind});
                     auto* rb = o.AddComponent<engine::Rigidbody>();
                     // Without gravity or rotation the house's movement comes from its own
                     // velocity, which is what the tests measure.
                     rb->SetUseGravity(false);
                     rb->SetConstraints(engine::FREEZE_ROTATION);
                     o.AddComponent<engine::BoxCollider>();
                     o.AddComponent<House>();
                   })->GetComponent<House>();
    return house;
  }
  void UntilMoving(House& house) {
    // Gives up after 100 frames, or 2 s. The ASSERT ends this helper but not the calling test,
    // which runs on after recording the failure.
    for (int i = 0; i < 100 && !house.IsMoving(); ++i) engine->Frame(0.02f);
    ASSERT_TRUE(house.IsMoving());
  }
  float DepthSpeed(const House& house) const { return house.GetComponent<engine::Rigidbody>()->velocity().z; }
};

// behind is the distance to the beaver at the start; the two speeds are read after the first and
// second frame once the house is moving.
struct FollowCase {
  const char* name;
  float behind;
  float firstStep;
  float secondStep;
};
class HouseFollow : public HouseTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(HouseFollow, MovesAlongTheDepthAxisAtTheSpeedOfItsDistance) {
  const FollowCase& c = GetParam();
  House* house = AddHouse(c.behind);
  engine->Frame(0.02f);
  // The house waits before it follows, so one frame is not enough to set it moving.
  EXPECT_FALSE(house->IsMoving());
  // Gives the near case something to keep: at 10 the house leaves its velocity alone and still
  // shows 2, while at 20 and 40 it is overwritten.
  house->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 2});  // what a near house keeps
  UntilMoving(*house);
  engine->Frame(0.02f);
  EXPECT_FLOAT_EQ(DepthSpeed(*house), c.firstStep);
  engine->Frame(0.02f);
  EXPECT_FLOAT_EQ(DepthSpeed(*house), c.secondStep);
}

// At 40 the speed is 5 in the first moving frame and 50 in the next; at 20 it stays at 5.
INSTANTIATE_TEST_SUITE_P(House, HouseFollow,
                         ::testing::Values(FollowCase{"Far", 40, 5, 50}, FollowCase{"Middle", 20, 5, 5},
                                           FollowCase{"Near", 10, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseTest, BeyondFiftyItJumpsToTheNearestDamAndGrowsBack) {
  // The second dam, at x 300, is there so that the house has a choice and must take the closer
  // one.
  DamController* near = AddDam({1}, {20, 0, 0});
  AddDam({1}, {300, 0, 0});
  House* house = AddHouse(60);
  UntilMoving(*house);
  engine->Frame(0.02f);
  // The landing place is 7 along +z from that dam's respawn point.
  const engine::Vector3 landed = near->_Respawn()->position() + engine::Vector3{0, 0, 7};
  // Placed during the step, then carried on by its velocity for that step.
  EXPECT_LT(engine::Vector3::Distance(house->transform()->position(), landed), 0.15f);
  EXPECT_TRUE(house->IsTeleporting());
  // The house arrives small and is back to full size within 0.3 s.
  EXPECT_LT(house->transform()->localScale().x, 0.2f);
  Run(0.3f);
  EXPECT_EQ(house->transform()->localScale(), engine::Vector3::One());
  // At 80 away a jump would be due, so keeping this position shows that TP does nothing during the
  // cooldown, which ends about 1 s after the jump.
  house->transform()->SetPosition({0, 1, -80});
  house->TP();  // still cooling down
  EXPECT_EQ(house->transform()->position(), (engine::Vector3{0, 1, -80}));
  Run(0.72f);
  EXPECT_FALSE(house->IsTeleporting());
}

TEST_F(HouseTest, FromLevelThreeItStartsBesideTheLastDam) {
  // Two level-ups take the game from 1 to 3, where the house starts from the character's respawn
  // point instead of its own place.
  data->NextLevel();
  data->NextLevel();
  character->SetRespawnPoint({5, 2, 5});
  House* house = AddHouse(10);
  Run(0.06f);
  // The move is delayed: the house is still in its own place at 0.06 s. By 0.16 s it stands 7
  // along +z from the respawn point, so z is 5 + 7 = 12.
  EXPECT_EQ(house->transform()->position(), (engine::Vector3{0, 1, -10}));
  Run(0.1f);
  EXPECT_EQ(house->transform()->position(), (engine::Vector3{5, 2, 12}));
}

}  // namespace
