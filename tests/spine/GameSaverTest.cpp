/*
 * Checks the JSON record that GameSaver keeps under gamedata1: when it is written, its exact text,
 * and how unknown or broken input is read. The tests place text in the store or fill the static
 * GameSaver::data, then compare the whole stored string, which fixes the order of the members as
 * well as their values.
 */
#include <gtest/gtest.h>

#include "tests/spine/KitFixture.h"

using namespace Vantor;
using damworks_test::KitTest;

namespace {
// Unset members are written as null and not left out.
constexpr const char* EMPTY_RECORD =
    "{\"map\":null,\"inventory\":null,\"player\":null,\"dataSavedOnce\":false,\"houseData\":null,"
    "\"levelsReached\":null}";
}

class GameSaverTest : public KitTest {
 protected:
  GameSaver* AddSaver() {
    // The store is added first so that a DataManager exists when the saver is created.
    AddGameStore();
    return engine::GameObject::Create("GameSaver")->AddComponent<GameSaver>();
  }
};

TEST_F(GameSaverTest, FirstLaunchThenPauseWritesTheEmptyRecord) {
  AddSaver();
  engine->Frame(0.02f);  // the start-up resume already saves
  EXPECT_EQ(Store().GetString("gamedata1"), EMPTY_RECORD);
  int saves = 0;
  GameSaver::OnBeforeSave.Subscribe([&saves] { ++saves; });
  // Pausing and resuming save once each, which gives 2. The start-up save came before the
  // subscription and is not counted.
  engine->SetPaused(true);
  engine->SetPaused(false);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(Store().GetString("gamedata1"), EMPTY_RECORD);
  // The handler refers to a local variable, and quitting in TearDown() saves again, so it must be
  // removed before the test returns.
  GameSaver::OnBeforeSave.Clear();
}

TEST_F(GameSaverTest, UnknownMembersAreDroppedAndBadTextStartsAfresh) {
  Store().SetString("gamedata1", R"({"dataSavedOnce":true,"extra":{"x":1},"levelsReached":[8,1]})");
  // The text is stored before the saver is added, because the record is read at that point without
  // waiting for a frame.
  GameSaver* saver = AddSaver();
  EXPECT_TRUE(GameSaver::data.dataSavedOnce);
  saver->SaveAllData();
  EXPECT_EQ(Store().GetString("gamedata1"),
            "{\"map\":null,\"inventory\":null,\"player\":null,\"dataSavedOnce\":true,\"houseData\":null,"
            "\"levelsReached\":[8,1]}");

  Relaunch();  // quitting saved the record again
  // Written after Relaunch(), since the save on quitting would have replaced it.
  Store().SetString("gamedata1", "not json");
  AddSaver();
  EXPECT_FALSE(GameSaver::data.dataSavedOnce);
  EXPECT_FALSE(GameSaver::data.levelsReached.has_value());
}

TEST_F(GameSaverTest, RecordsWithPlayerAndInventoryKeepTheirExactShape) {
  GameSaver* saver = AddSaver();
  PlayerData player;
  player.position = SerializableVector3({1.5f, 0.0f, -3.25f});
  // Powers are stored as numbers: Fly is 0 and Quake is 2, hence [0,2].
  player.powers = {PowerType::Fly, PowerType::Quake};
  GameSaver::data.player = player;
  GameSaver::data.inventory = InventoryData{{ItemData{ItemType::Wood, 7}}};
  saver->SaveAllData();
  EXPECT_EQ(Store().GetString("gamedata1"),
            "{\"map\":null,\"inventory\":{\"items\":[{\"itemType\":0,\"Count\":7}]},\"player\":{\"position\":"
            "{\"x\":1.5,\"y\":0.0,\"z\":-3.25},\"powers\":[0,2]},\"dataSavedOnce\":false,\"houseData\":null,"
            "\"levelsReached\":null}");
  // The data is static, so it is emptied here and does not reach the next test.
  GameSaver::data = GameData{};
}

TEST_F(GameSaverTest, SecondSaverIsDestroyedAndTheFirstStays) {
  GameSaver* first = AddSaver();
  engine::GameObject::Create("GameSaver2")->AddComponent<GameSaver>();
  engine->Frame(0.02f);
  EXPECT_EQ(GameSaver::Instance(), first);
  EXPECT_EQ(engine->world().ActiveScene().FindRoot("GameSaver2"), nullptr);
}
