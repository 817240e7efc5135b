/*
 * Loads the map prefabs of five folders, seven maps each, and checks the loaded objects directly,
 * without stepping a frame. The first test walks through the 35 maps and checks the parts and
 * links that play depends on: dam, resources, teleporters, river, grottos and shops. The second
 * pins the exact costs of the very first dam. Both read those costs through Needs, which turns a
 * dam into one table of amounts per step.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/construction/Construction.h"
#include "src/construction/DamController.h"
#include "src/construction/MultiConstruction.h"
#include "src/construction/Step.h"
#include "src/creatures/RiverFlow.h"
#include "src/levels/LevelTeleporter.h"
#include "src/levels/LevelsTrigger.h"
#include "src/levels/Map.h"
#include "src/levels/Teleporter.h"
#include "src/player/GrottoView.h"
#include "src/resources/Breakable.h"
#include "src/shop/Shop.h"
#include "src/ui/AutoTrigger.h"

namespace damworks_test {
namespace {

using Vantor::ItemType;

// The committed map templates, read as the game reads them.
class MapTemplatesTest : public ::testing::Test {
 protected:
  // The game's components are registered here so that their types are known before a test loads a
  // prefab. Audio runs with no output, so no sound device is needed.
  void SetUp() override {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    e.AddSystem(std::make_unique<engine::Resources>());
    e.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
    e.AddSystem(std::make_unique<engine::RenderSystem>());
    e.AddSystem(std::make_unique<engine::UiSystem>());
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::NavMesh>());
    Vantor::RegisterGameComponents();
  }

  // What each step asks for, kind by kind.
  static std::vector<std::map<ItemType, int>> Needs(const Vantor::DamController& dam) {
    // One entry per step, in the dam's order. A step with no construction below it gives an empty
    // table, which the first test treats as a failure.
    std::vector<std::map<ItemType, int>> out;
    for (const auto& step : dam._steps) {
      std::map<ItemType, int> needs;
      std::vector<Vantor::Construction*> sites;
      step->GetComponentsInChildren<Vantor::Construction>(sites, true);
      // A new key starts at 0, so several sites of one kind add up: two Wood sites of 5 each give
      // Wood 10.
      for (const Vantor::Construction* site : sites) needs[site->CurrentResource()] += site->RequiredResources();
      out.push_back(needs);
    }
    return out;
  }

  engine::Engine e;
};

// The EXPECT checks carry on after a failure, but an ASSERT ends the whole test, so the templates
// after that one are not looked at. The trace adds the template's path to each failure message.
TEST_F(MapTemplatesTest, EveryTemplateIsAWholeMap) {
  for (const char* folder : {"Default", "Forest", "Desert", "Ice", "Volcano"}) {
    for (int n = 0; n < 7; ++n) {
      const std::string path = std::string("Maps/") + folder + "/Map" + std::to_string(n);
      SCOPED_TRACE(path);
      auto prefab = engine::Resources::Load<engine::Prefab>(path);
      ASSERT_TRUE(prefab);
      auto* map = prefab->GetComponent<Vantor::Map>();
      ASSERT_TRUE(map);
      // The two offsets must mirror each other, or going one map forward and one back would not
      // return to the same place.
      EXPECT_FLOAT_EQ(map->nextMapOffset.z, 110.0f);
      EXPECT_FLOAT_EQ(map->previousMapOffset.z, -110.0f);
      ASSERT_TRUE(map->_dam);
      EXPECT_TRUE(map->_dam->_Respawn());
      const auto needs = Needs(*map->_dam);
      // A dam has three to five steps, each asking for at least one kind of resource.
      EXPECT_GE(needs.size(), 3u);
      EXPECT_LE(needs.size(), 5u);
      for (const auto& step : needs) EXPECT_FALSE(step.empty());
      EXPECT_FALSE(map->constructions().empty());
      for (const auto& lodge : map->constructions()) EXPECT_TRUE(lodge);
      // Enough of every kind asked for, within two regrowths.
      std::map<ItemType, int> asked, offered;
      // Sums the steps into one total per kind: Wood 10, 15 and 20 over three steps become 45.
      for (const auto& step : needs) {
        for (const auto& [kind, amount] : step) asked[kind] += amount;
      }
      std::vector<Vantor::Breakable*> breakables;
      prefab->Root()->GetComponentsInChildren<Vantor::Breakable>(breakables, true);
      // The factor 2 is the two regrowths: a breakable that drops 5 counts as 10.
      for (const Vantor::Breakable* b : breakables) offered[b->_ItemType()] += 2 * b->_pickupCount;
      // A kind that no breakable drops is inserted as 0 by the lookup, so it fails against any
      // positive amount.
      for (const auto& [kind, amount] : asked) EXPECT_GE(offered[kind], amount) << "kind " << static_cast<int>(kind);
      std::vector<Vantor::LevelsTrigger*> triggers;
      prefab->Root()->GetComponentsInChildren<Vantor::LevelsTrigger>(triggers, true);
      EXPECT_EQ(triggers.size(), 2u);
      auto* transfer = prefab->GetComponent<Vantor::LevelTeleporter>();
      ASSERT_TRUE(transfer);
      // The transfer has to refer to the very dam object the map holds; an equal-looking one is
      // not enough.
      EXPECT_EQ(transfer->_dam.Get(), map->_dam.Get());
      EXPECT_TRUE(transfer->_fxGeysir);
      std::vector<Vantor::Teleporter*> pads;
      prefab->Root()->GetComponentsInChildren<Vantor::Teleporter>(pads, true);
      // Maps 1, 3 and 5 have a pair of pads; the even ones have none.
      EXPECT_EQ(pads.size(), n % 2 == 1 ? 2u : 0u);
      for (const Vantor::Teleporter* pad : pads) {
        // A pad must lead somewhere, and not to itself.
        EXPECT_TRUE(pad->_nextTeleporter && pad->_nextTeleporter.Get() != pad);
        EXPECT_TRUE(pad->_followDam);
        // The flag alone is not enough: the pad must also sit below the dam in the hierarchy, and
        // below this map's own dam.
        EXPECT_EQ(pad->GetComponentInParent<Vantor::DamController>(true), map->_dam.Get())
            << "a pad rides with its own dam";
      }
      auto* river = prefab->Root()->GetComponentInChildren<Vantor::RiverFlow>(true);
      ASSERT_TRUE(river);
      EXPECT_TRUE(river->_is_rising);
      EXPECT_EQ(river->_dam.Get(), map->_dam.Get()) << "the river must rise with its dam";
      // Map2 of each folder has its grottos.
      std::vector<Vantor::GrottoView*> grottos;
      prefab->Root()->GetComponentsInChildren<Vantor::GrottoView>(grottos, true);
      std::vector<Vantor::CameraView> views;
      for (const Vantor::GrottoView* grotto : grottos) views.push_back(grotto->_view);
      using View = Vantor::CameraView;
      // Map 2 must have exactly two grottos, both with the ForwardGrotto view. For the other maps
      // the empty list means that a stray grotto fails the test.
      const std::vector<View> expected =
          n == 2 ? std::vector<View>{View::ForwardGrotto, View::ForwardGrotto} : std::vector<View>{};
      EXPECT_EQ(views, expected);
      for (const Vantor::GrottoView* grotto : grottos) EXPECT_TRUE(grotto->_ceiling);
      // An upgrade zone offering the next level up (the table ends at 10), and a power zone
      // from the second map of the chain on; each a trigger that hears the beaver.
      std::vector<Vantor::Shop*> shops;
      prefab->Root()->GetComponentsInChildren<Vantor::Shop>(shops, true);
      int upgrades = 0, powers = 0;
      for (const Vantor::Shop* shop : shops) {
        if (shop->_isPower) {
          ++powers;
        } else {
          ++upgrades;
          // Index 0 offers level 2 and index 8 offers level 10; from index 9 on the cap holds it
          // at 10.
          EXPECT_EQ(shop->_level, std::min(map->currentLevelIndex + 2, 10));
        }
        auto* trigger = shop->GetComponentInChildren<Vantor::AutoTrigger>(true);
        ASSERT_TRUE(trigger);
        // Three things are needed for a shop to react: a mask that contains layer 8, a collider on
        // the same object as the AutoTrigger, and that collider being a trigger.
        EXPECT_TRUE(Vantor::AutoTrigger::Contains(trigger->_mask, 8));
        auto* volume = trigger->GetComponent<engine::Collider>();
        ASSERT_TRUE(volume);
        EXPECT_TRUE(volume->isTrigger());
        const engine::Vector3 respawn = map->_dam->_Respawn()->position();
        // Keeps shops more than 4 units from the respawn point, so that a beaver put there does
        // not arrive on top of one.
        EXPECT_GT(engine::Vector3::Distance(shop->transform()->position(), respawn), 4.0f);
      }
      EXPECT_EQ(upgrades, 1);
      // The first map of the chain, index 0, must have no power zone at all.
      EXPECT_EQ(powers, map->currentLevelIndex >= 1 ? 1 : 0);
    }
  }
}

// The tables are compared whole, so an extra step, an extra kind or a changed amount fails. The
// first step asks for Wood alone; the three together ask for 45 Wood and 25 Stone. Change these
// numbers together with the template.
TEST_F(MapTemplatesTest, TheFirstMapsDamAsksWhatANewPlayerCanGather) {
  auto prefab = engine::Resources::Load<engine::Prefab>("Maps/Default/Map0");
  ASSERT_TRUE(prefab);
  const auto needs = Needs(*prefab->GetComponent<Vantor::Map>()->_dam);
  const std::vector<std::map<ItemType, int>> expected = {{{ItemType::Wood, 10}},
                                                         {{ItemType::Wood, 15}, {ItemType::Stone, 10}},
                                                         {{ItemType::Wood, 20}, {ItemType::Stone, 15}}};
  EXPECT_EQ(needs, expected);
}

}  // namespace
}  // namespace damworks_test
