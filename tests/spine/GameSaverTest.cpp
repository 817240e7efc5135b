/*
 * Checks how the game's progress record is loaded, saved and recovered, by comparing the exact
 * text in the key-value store with the static GameSaver::data. Creating a saver loads the record
 * at once, so tests put text in the store first and then add the saver. Relaunch plays the part of
 * quitting and starting again on the same data directory. The record and the OnBeforeSave
 * subscribers are static and shared between tests, so tests that change them clean up at their
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/spine/KitFixture.h"

using namespace Vantor;
using damworks_test::KitTest;

namespace {
constexpr const char* EMPTY_RECORD =
    "{\"map\":null,\"inventory\":null,\"player\":null,\"dataSavedOnce\":false,\"houseData\":null,"
    "\"levelsReached\":null}";
}

class GameSaverTest : public KitTest {
 protected:
  // The game store is created first, so it already exists when the saver's creation step reads the
  // record.
  GameSaver* AddSaver() {
    AddGameStore();
    return engine::GameObject::Create("GameSaver")->AddComponent<GameSaver>();
  }
};

TEST_F(GameSaverTest, FirstLaunchThenPauseWritesTheEmptyRecord) {
  AddSaver();
  engine->Frame(0.02f);  // the start-up resume already saves
  EXPECT_EQ(Store().GetString("gamedata1"), EMPTY_RECORD);
  int saves = 0;
  // Subscribed after the first frame, so the start-up save is not counted: pausing gives one save
  // and resuming the other, two in all.
  GameSaver::OnBeforeSave.Subscribe([&saves] { ++saves; });
  engine->SetPaused(true);
  engine->SetPaused(false);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(Store().GetString("gamedata1"), EMPTY_RECORD);
  // The subscriber holds a reference to a local counter, so it must be gone before the test
  // returns.
  GameSaver::OnBeforeSave.Clear();
}

TEST_F(GameSaverTest, UnknownMembersAreDroppedAndBadTextStartsAfresh) {
  // "extra" has no counterpart in the record and vanishes on the next save, while members absent
  // from the text are written back as null.
  Store().SetString("gamedata1", R"({"dataSavedOnce":true,"extra":{"x":1},"levelsReached":[8,1]})");
  GameSaver* saver = AddSaver();
  EXPECT_TRUE(GameSaver::data.dataSavedOnce);
  saver->SaveAllData();
  EXPECT_EQ(Store().GetString("gamedata1"),
            "{\"map\":null,\"inventory\":null,\"player\":null,\"dataSavedOnce\":true,\"houseData\":null,"
            "\"levelsReached\":[8,1]}");

  Relaunch();  // quitting saved the record again
  // Written after the relaunch, because the save made on quitting would otherwise overwrite the
  // bad text.
  Store().SetString("gamedata1", "not json");
  AddSaver();
  EXPECT_FALSE(GameSaver::data.dataSavedOnce);
  EXPECT_FALSE(GameSaver::data.levelsReached.has_value());
}

TEST_F(GameSaverTest, RecordsWithPlayerAndInventoryKeepTheirExactShape) {
  GameSaver* saver = AddSaver();
  PlayerData player;
  player.position = SerializableVector3({1.5f, 0.0f, -3.25f});
  player.powers = {PowerType::Fly, PowerType::Quake};
  GameSaver::data.player = player;
  GameSaver::data.inventory = InventoryData{{ItemData{ItemType::Wood, 7}}};
  saver->SaveAllData();
  // Enumerations are stored as numbers: Wood is 0, Fly is 0 and Quake is 2, so reordering them
  // would change the meaning of stored records. The coordinates 1.5 and -3.25 are exact in binary,
  // which keeps the expected text free of rounding digits.
  EXPECT_EQ(Store().GetString("gamedata1"),
            "{\"map\":null,\"inventory\":{\"items\":[{\"itemType\":0,\"Count\":7}]},\"player\":{\"position\":"
            "{\"x\":1.5,\"y\":0.0,\"z\":-3.25},\"powers\":[0,2]},\"dataSavedOnce\":false,\"houseData\":null,"
            "\"levelsReached\":null}");
  GameSaver::data = GameData{};
}

TEST_F(GameSaverTest, SecondSaverIsDestroyedAndTheFirstStays) {
  GameSaver* first = AddSaver();
  // The frame that follows gives the duplicate's destruction time to take effect before the scene
  // is searched.
  engine::GameObject::Create("GameSaver2")->AddComponent<GameSaver>();
  engine->Frame(0.02f);
  EXPECT_EQ(GameSaver::Instance(), first);
  EXPECT_EQ(engine->world().ActiveScene().FindRoot("GameSaver2"), nullptr);
}

namespace {
// The store as another process would find it on the disk right now.
engine::KeyValueStore OnDisk(const std::string& dataDir) {
  // Opens the database file a second time, so only what the running engine has already written out
  // is visible, not values it still holds in memory.
  return engine::KeyValueStore(dataDir + "/prefs.db", engine::KeyValueStore::Access::ReadOnly);
}
}  // namespace

TEST_F(GameSaverTest, ProgressReachesTheDiskWithTheLevelInOneFrame) {
  AddSaver();
  engine->Frame(0.02f);
  int mapIndex = 0;
  // The callback reads mapIndex by reference at each save, so changing the local is enough to
  // change what the next save writes.
  GameSaver::OnBeforeSave.Subscribe([&mapIndex] {
    GameSaver::data.map = MapData{};
    GameSaver::data.map->currentMapIndex = mapIndex;
  });
  // A level-up: the level and the map change in one frame and reach the disk at its end together.
  mapIndex = 1;
  Store().SetInt("LEVEL1", 2);
  // The save is requested here and checked only after one frame, when both the level and the
  // record must be on the disk.
  GameSaver::SaveSoon();
  engine->Frame(0.02f);
  {
    const engine::KeyValueStore disk = OnDisk(dataDir);
    EXPECT_EQ(disk.GetInt("LEVEL1"), 2);
    EXPECT_NE(disk.GetString("gamedata1").find("\"currentMapIndex\":1"), std::string::npos);
  }
  // Progress with no moment of its own (a delivery) is on the disk within a few seconds.
  mapIndex = 2;
  // 150 frames of 0.02 s make 3 seconds, with no SaveSoon call, so only the saver's own periodic
  // saving can bring index 2 to the disk.
  engine->StepFrames(150, 0.02f);
  EXPECT_NE(OnDisk(dataDir).GetString("gamedata1").find("\"currentMapIndex\":2"), std::string::npos);
  GameSaver::OnBeforeSave.Clear();
  GameSaver::data = GameData{};
}

TEST_F(GameSaverTest, AnUnreadableRecordIsKeptAndItsReadableMembersToo) {
  struct Case {
    const char* stored;
    int mapIndex;       // read back; -1: no map
    int curStep;        // the dam's step read back
    int carried;        // the first item's count read back; -1: no inventory
    const char* named;  // the damaged member, as the log names it
  };
  // Damage is confined to the smallest member. In the first case curStep is a string and falls
  // back to 0 while map index 2 survives; in the second the item stays in the list with Count 0,
  // so carried is 0 and not -1. Where the text is not a JSON object at all, nothing is read back
  // and the index is -1.
  const Case cases[] = {
      {R"({"map":{"dam":{"curStep":"2","constructions":[]},"constructions":[],"currentMapIndex":2}})", 2, 0, -1,
       "$.map.dam.curStep"},
      {R"({"map":{"dam":{"curStep":1,"constructions":[]},"currentMapIndex":3},"inventory":{"items":[{"itemType":0,"Count":"7"}]}})",
       3, 1, 0, "$.inventory.items[0].Count"},
      {R"({"map":{"currentMapIndex":4},"player":{"position":{"x":null,"y":0.0,"z":1.0},"powers":[]}})", 4, 0, -1,
       "$.player.position.x"},
      {R"({"map":{"currentMapIndex":1},"levelsReached":{"a":1}})", 1, 0, -1, "$.levelsReached"},
      {"42", -1, 0, -1, "$"},
      {"[1,2]", -1, 0, -1, "$"},
      {"{\"map\":", -1, 0, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store().SetString("gamedata1", c.stored);
    std::vector<std::string> logged;
    // The sink is in place only while the saver is created, so the lines collected come from
    // loading.
    const int sink = engine::Log::AddSink(
        [&logged](engine::LogLevel, std::string_view, std::string_view text) { logged.emplace_back(text); });
    AddSaver();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(Store().GetString("gamedata_unreadable1"), c.stored);
    bool named = false;
    for (const std::string& line : logged) named = named || line.find(c.named) != std::string::npos;
    EXPECT_TRUE(named);
    const GameData& data = GameSaver::data;
    EXPECT_EQ(data.map ? data.map->currentMapIndex : -1, c.mapIndex);
    if (data.map && data.map->dam) { EXPECT_EQ(data.map->dam->curStep, c.curStep); }
    EXPECT_EQ(data.inventory && !data.inventory->items.empty() ? data.inventory->items[0].Count : -1, c.carried);
    Relaunch();
    // Removed so that the next case cannot pass on the copy kept by this one.
    Store().DeleteKey("gamedata_unreadable1");
  }
  // A record stored as a number is kept too, as its text.
  Store().SetInt("gamedata1", 12);
  AddSaver();
  EXPECT_EQ(Store().GetString("gamedata_unreadable1"), "12");
  EXPECT_FALSE(GameSaver::data.map.has_value());
  GameSaver::data = GameData{};
}

TEST_F(GameSaverTest, ANonFinitePositionIsWrittenAsANumberAndReadsBackWhole) {
  GameSaver* saver = AddSaver();
  PlayerData player;
  // JSON has no form for NaN or infinity; both are written as 0.0, and the finite z keeps its 2.5.
  player.position = SerializableVector3({std::nanf(""), INFINITY, 2.5f});
  GameSaver::data.player = player;
  saver->SaveAllData();
  const std::string text = Store().GetString("gamedata1");
  EXPECT_NE(text.find(R"("position":{"x":0.0,"y":0.0,"z":2.5})"), std::string::npos) << text;
  Relaunch();
  AddSaver();
  ASSERT_TRUE(GameSaver::data.player && GameSaver::data.player->position);
  EXPECT_EQ(GameSaver::data.player->position->z, 2.5f);
  // No kept copy means the loader accepted the whole record, so replacing the two values did not
  // count as damage.
  EXPECT_FALSE(Store().HasKey("gamedata_unreadable1"));
  GameSaver::data = GameData{};
}
