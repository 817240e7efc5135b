/*
 * Checks how the level loader keeps a sliding window of maps around the beaver, and how the
 * resources manager picks and remembers biomes for later maps. The fixture supplies test maps and
 * an empty save; tests place the beaver, update the window, run a frame and compare the indices
 * held. Progress passes through the static GameSaver data, which is read when a loader or manager
 * is set up and written when OnBeforeSave is raised, so tests set or clear it before those
 * moments.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "src/GameComponents.h"
#include "src/core/GameSaver.h"
#include "src/levels/ResourcesManager.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/player/BeaverFixture.h"

namespace damworks_test {
namespace {

using Vantor::LevelLoader;

class LevelLoaderTest : public BeaverTest {
 protected:
  void SetUp() override {
    BeaverTest::SetUp();
    Vantor::RegisterGameComponents();
    // The save is static, and a map index left by an earlier test would make a new loader start
    // there.
    Vantor::GameSaver::data = {};
    engine->AddSystem(std::make_unique<TestMaps>());
  }

  // Puts the beaver at a map's dam and re-centres the window, as a level trigger would.
  void ReachMap(LevelLoader& loader, int chainIndex) {
    // With a loader started at 0, map 0 lies at the origin and the others follow along z, so index
    // 2 is at twice SPACING.
    beaver->transform()->SetPosition({0, 1, TestMaps::SPACING * static_cast<float>(chainIndex)});
    loader.UpdateLevels();
    engine->Frame(0.02f);  // destroyed maps disappear
  }
};

TEST_F(LevelLoaderTest, StartAtZeroHoldsThreeMapsChainedByTheirOffsets) {
  LevelLoader* loader = AddLevelLoader(0);
  // Two maps ahead of the current one are held, and there is none behind map 0.
  ASSERT_EQ(Indices(*loader), (std::vector<int>{0, 1, 2}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(loader->levels()[static_cast<size_t>(i)]->transform()->position().z, TestMaps::SPACING * i);
  }
  EXPECT_EQ(loader->currentMap.Get(), loader->levels()[0].Get());
  EXPECT_EQ(loader->closestMap.Get(), loader->levels()[0].Get());
  EXPECT_EQ(loader->length, 3);
  EXPECT_EQ(loader->levels()[0]->transform()->parent(), loader->transform());
}

// The window reaches two maps to either side of the closest one and is cut off at 0: at 1 it is 0
// to 3, at 3 it is 1 to 5 and map 0 is dropped. The calls build on each other, so their order
// matters.
TEST_F(LevelLoaderTest, TheWindowFollowsTheBeaver) {
  LevelLoader* loader = AddLevelLoader(0);
  ReachMap(*loader, 1);
  EXPECT_EQ(Indices(*loader), (std::vector<int>{0, 1, 2, 3})) << "map 4 appended and destroyed again";
  EXPECT_EQ(loader->closestMap->currentLevelIndex, 1);
  ReachMap(*loader, 2);
  EXPECT_EQ(Indices(*loader), (std::vector<int>{0, 1, 2, 3, 4}));
  ReachMap(*loader, 3);
  EXPECT_EQ(Indices(*loader), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(loader->length, 5);
  // Entry 4 is map 5 by now. Dropping map 0 leaves the others where they stand, so it lies at five
  // spacings.
  EXPECT_FLOAT_EQ(loader->levels()[4]->transform()->position().z, TestMaps::SPACING * 5);
  // The respawn point follows the closest dam.
  EXPECT_NEAR(character->RespawnPoint().z, TestMaps::SPACING * 3 - 4, 1e-3);
}

TEST_F(LevelLoaderTest, StartingFurtherOnAddsMapsBehindShownFinished) {
  LevelLoader* loader = AddLevelLoader(5);
  EXPECT_EQ(Indices(*loader), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(loader->currentMap->currentLevelIndex, 5);
  EXPECT_EQ(loader->closestMap->currentLevelIndex, 5);
  // The starting map sits at the origin, so map 3, two before it, has a negative z.
  EXPECT_FLOAT_EQ(loader->levels()[0]->transform()->position().z, -2 * TestMaps::SPACING);
}

TEST_F(LevelLoaderTest, NextLevelMovesTheCurrentMapAndItsSave) {
  LevelLoader* loader = AddLevelLoader(0);
  loader->NextLevel();
  EXPECT_EQ(loader->currentMapIndex, 1);
  EXPECT_EQ(loader->currentMap.Get(), loader->levels()[1].Get());
  // The loader fills in its part of the save on this event, so the data is checked after it.
  Vantor::GameSaver::OnBeforeSave.Raise();
  ASSERT_TRUE(Vantor::GameSaver::data.map.has_value());
  EXPECT_EQ(Vantor::GameSaver::data.map->currentMapIndex, 1);
  ASSERT_TRUE(Vantor::GameSaver::data.map->dam.has_value());
}

TEST_F(LevelLoaderTest, ARestartContinuesOnTheSavedMap) {
  // Set before the loader exists, as it is read on start; the saved 2 wins over the 0 passed
  // below.
  Vantor::GameSaver::data.map = Vantor::MapData{Vantor::DamData{}, {}, 2};
  LevelLoader* loader = AddLevelLoader(0);
  EXPECT_EQ(loader->currentMapIndex, 2);
  EXPECT_EQ(Indices(*loader), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(loader->currentMap->currentLevelIndex, 2);
}

TEST_F(LevelLoaderTest, BiomeDrawsFollowTheIndexAndMapLastTracksEveryRequest) {
  // A fixed seed makes the biome draws repeatable.
  engine::Random::InitState(7);
  auto path = [](Vantor::Map* m) { return m->gameObject()->scene()->name(); };
  // Index 3 comes from the default set without a draw; the first draw below is for 7.
  EXPECT_EQ(path(resources->GetMap(3)), "Maps/Default/Map3");
  EXPECT_TRUE(resources->levelsReached.empty());
  Vantor::Map* seventh = resources->GetMap(7);
  ASSERT_EQ(resources->levelsReached.size(), 1u);
  EXPECT_EQ(resources->mapLast.Get(), seventh);
  EXPECT_EQ(path(seventh), "Maps/" + resources->biomesPATH[static_cast<size_t>(resources->levelsReached[0])] + "Map0");
  EXPECT_EQ(resources->GetMap(7), seventh) << "the same index reuses its biome";
  EXPECT_EQ(resources->levelsReached.size(), 1u);
  // Asking for 9 before 8 leaves a gap that has to be filled: entry 1 is for 8 and entry 2 for 9,
  // so the later request for 8 draws nothing more.
  Vantor::Map* ninth = resources->GetMap(9);
  ASSERT_EQ(resources->levelsReached.size(), 3u) << "index 9 draws for 8 and 9: entry k is map k + 7";
  EXPECT_EQ(path(ninth), "Maps/" + resources->biomesPATH[static_cast<size_t>(resources->levelsReached[2])] + "Map2");
  EXPECT_EQ(resources->mapLast.Get(), ninth);
  EXPECT_EQ(path(resources->GetMap(8)),
            "Maps/" + resources->biomesPATH[static_cast<size_t>(resources->levelsReached[1])] + "Map1");
  EXPECT_EQ(resources->levelsReached.size(), 3u);
}

TEST_F(LevelLoaderTest, SavedBiomesComeBackAndADamagedOneIsDrawnAgain) {
  // Valid biomes run from 0 to 3, so 9 is out of range. Its neighbours must keep their places,
  // since the position decides which map a biome belongs to.
  Vantor::GameSaver::data.levelsReached = std::vector<int>{2, 9, 0};
  auto* loaded = engine::GameObject::Create("Biomes")->AddComponent<Vantor::ResourcesManager>();
  ASSERT_EQ(loaded->levelsReached.size(), 3u);
  EXPECT_EQ(loaded->levelsReached[0], 2);
  EXPECT_GE(loaded->levelsReached[1], 0);
  EXPECT_LT(loaded->levelsReached[1], 4) << "an unknown biome is drawn again";
  EXPECT_EQ(loaded->levelsReached[2], 0);
  // Map 10 uses entry 10 - 7 = 3, so a fourth biome is drawn.
  loaded->GetMap(10);
  // Clears the list that was loaded, so what is found after the event must have been written by
  // it.
  Vantor::GameSaver::data.levelsReached.reset();
  Vantor::GameSaver::OnBeforeSave.Raise();
  ASSERT_TRUE(Vantor::GameSaver::data.levelsReached);
  EXPECT_EQ(*Vantor::GameSaver::data.levelsReached, loaded->levelsReached);
  EXPECT_EQ(loaded->levelsReached.size(), 4u);
}

}  // namespace
}  // namespace damworks_test
