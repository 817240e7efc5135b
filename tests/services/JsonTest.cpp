/*
 * Checks that records turn into JSON text and back without loss, and that bad input is refused
 * with the path to the fault. Each record lists its members once in JsonFields, and both reading
 * and writing go through that list. The first tests use a copy of the game's save record, and a
 * later one covers number and string forms. Read accepts unknown and missing members, while
 * ReadStrict refuses unknown members and missing ones that are not optional.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Json.h"

using namespace engine;

namespace {

// The game's save record, as the game declares it.
enum class ItemType { Wood, Stone, Gold };
// Stored by number, so Fly and Quake appear as 0 and 2 in the saved text. Reordering the names
// would change the meaning of existing saves.
enum class PowerType { Fly, Rage, Quake };

// JsonFields hands each member's name and a reference to it to the visitor f, which can either
// read the member or fill it. Members are written in the order of these calls.
struct ConstructionData {
  int nbResources = 0;
  template <class F>
  void JsonFields(F& f) {
    f("nbResources", nbResources);
  }
};
struct DamData {
  int curStep = 0;
  std::vector<ConstructionData> constructions;
  template <class F>
  void JsonFields(F& f) {
    f("curStep", curStep);
    f("constructions", constructions);
  }
};
struct MultiConstructionData {
  int step = 0;
  std::vector<ConstructionData> constructions;
  template <class F>
  void JsonFields(F& f) {
    f("step", step);
    f("constructions", constructions);
  }
};
// A missing dam is written as null, while an empty list of constructions is written as an empty
// list.
struct MapData {
  std::optional<DamData> dam;
  std::vector<MultiConstructionData> constructions;
  int currentMapIndex = 0;
  template <class F>
  void JsonFields(F& f) {
    f("dam", dam);
    f("constructions", constructions);
    f("currentMapIndex", currentMapIndex);
  }
};
// The member names are the names in the text, including the capital letter in Count.
struct ItemData {
  ItemType itemType = ItemType::Wood;
  int Count = 0;
  template <class F>
  void JsonFields(F& f) {
    f("itemType", itemType);
    f("Count", Count);
  }
};
struct InventoryData {
  std::vector<ItemData> items;
  template <class F>
  void JsonFields(F& f) {
    f("items", items);
  }
};
struct SerializableVector3 {
  float x = 0, y = 0, z = 0;
  template <class F>
  void JsonFields(F& f) {
    f("x", x);
    f("y", y);
    f("z", z);
  }
};
struct PlayerData {
  std::optional<SerializableVector3> position;
  std::vector<PowerType> powers;
  template <class F>
  void JsonFields(F& f) {
    f("position", position);
    f("powers", powers);
  }
};
// An empty pointer and an empty optional both become null. With an optional list, null and an
// empty list remain two different states.
struct GameData {
  std::unique_ptr<MapData> map;
  std::optional<InventoryData> inventory;
  std::optional<PlayerData> player;
  bool dataSavedOnce = false;
  std::optional<MultiConstructionData> houseData;
  std::optional<std::vector<int>> levelsReached;
  template <class F>
  void JsonFields(F& f) {
    f("map", map);
    f("inventory", inventory);
    f("player", player);
    f("dataSavedOnce", dataSavedOnce);
    f("houseData", houseData);
    f("levelsReached", levelsReached);
  }
};

TEST(JsonTest, SaveRecordsRoundTripToTheirExactText) {
  // The texts cover a fully empty record, a nested map, and a record with lists, enum numbers and
  // fractions. Whole floats need their ".0" and members their declared order, because the
  // comparison is for the exact text.
  const std::string texts[] = {
      R"({"map":null,"inventory":null,"player":null,"dataSavedOnce":false,"houseData":null,"levelsReached":null})",
      R"({"map":{"dam":{"curStep":1,"constructions":[{"nbResources":12},{"nbResources":0}]},"constructions":[{"step":0,"constructions":[{"nbResources":4}]}],"currentMapIndex":1},"inventory":null,"player":null,"dataSavedOnce":false,"houseData":null,"levelsReached":null})",
      R"({"map":null,"inventory":{"items":[{"itemType":0,"Count":7}]},"player":{"position":{"x":1.5,"y":0.0,"z":-3.25},"powers":[0,2]},"dataSavedOnce":true,"houseData":{"step":2,"constructions":[]},"levelsReached":[3,0,1]})",
  };
  for (const std::string& text : texts) {
    GameData data;
    std::string error;
    ASSERT_TRUE(Json::Read(text, data, error)) << error;
    EXPECT_EQ(Json::Write(data), text);
  }
  EXPECT_EQ(Json::Write(GameData{}), texts[0]);
}

TEST(JsonTest, ReadingIgnoresUnknownMembersAndKeepsMissingOnesAtTheirDefaults) {
  PlayerData player;
  std::string error;
  // The position is present with y alone, so it is created with x and z at 0 and y at 2.
  ASSERT_TRUE(Json::Read(R"({"extra":{"deep":[1,2]},"powers":[1],"position":{"y":2}})", player, error)) << error;
  EXPECT_EQ(Json::Write(player), R"({"position":{"x":0.0,"y":2.0,"z":0.0},"powers":[1]})");
}

TEST(JsonTest, ABadTextIsReportedWithWhereAndLeavesTheRecordAlone) {
  // The second text is a part that the error message must contain.
  struct Case {
    const char* text;
    const char* where;
  };
  // List positions in a path count from 0, so the second construction is [1]. A fraction such as
  // 1.5 is refused for an integer and not rounded.
  const Case cases[] = {
      {R"({"map":{"dam":{"curStep":"one"}}})", "$.map.dam.curStep: expected an integer"},
      {R"({"map":{"constructions":[{"step":1},{"step":1.5}]}})", "$.map.constructions[1].step: expected an integer"},
      {R"({"dataSavedOnce":1})", "$.dataSavedOnce: expected true or false"},
      {R"({"levelsReached":{"a":1}})", "$.levelsReached: expected a list"},
      {R"({"map":)", "parse error"},
  };
  for (const Case& c : cases) {
    GameData data;
    // Set to a value other than the default, so that a record reset by the failed read would show
    // up.
    data.dataSavedOnce = true;
    std::string error;
    EXPECT_FALSE(Json::Read(c.text, data, error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_TRUE(data.dataSavedOnce);
    // In some cases part of the map was valid before the fault, and still none of it may reach the
    // record.
    EXPECT_FALSE(data.map);
  }
}

// Hand-written data files are read strictly: a misspelt or forgotten member fails with its path.
TEST(JsonTest, AStrictReadNamesAnUnknownOrMissingMemberAndAcceptsAMissingOptionalOne) {
  struct Case {
    const char* text;
    const char* where;  // empty: the read succeeds
  };
  // The cases cover an unknown member at the top, one inside a nested record, and missing members
  // at both levels. The last case has a null position, which is accepted, so the missing powers
  // are what is reported.
  const Case cases[] = {
      {R"({"position":{"x":1,"y":2,"z":3},"powers":[1]})", ""},
      {R"({"powers":[]})", ""},  // position is optional
      {R"({"position":{"x":1,"y":2,"z":3},"powers":[1],"power":[2]})", "$.power: unknown member"},
      {R"({"position":{"x":1,"z":3},"powers":[]})", "$.position.y: missing"},
      {R"({"position":{"x":1,"y":2,"z":3,"w":4},"powers":[]})", "$.position.w: unknown member"},
      {R"({"position":null})", "$.powers: missing"},
  };
  for (const Case& c : cases) {
    PlayerData player;
    std::string error;
    const bool read = Json::ReadStrict(c.text, player, error);
    // An empty expected text means that the read should succeed.
    EXPECT_EQ(read, *c.where == 0) << c.text << " " << error;
    if (*c.where) { EXPECT_EQ(error, c.where) << c.text; }
  }
  PlayerData lenient;
  std::string error;
  // The plain read accepts the misspelt member that the strict one refuses.
  EXPECT_TRUE(Json::Read(R"({"power":[2]})", lenient, error)) << error;
}

// The visitor is called f_ because the record has a member named f.
struct Numbers {
  float f = 0;
  double d = 0;
  int64_t big = 0;
  uint32_t version = 0;
  std::string text;
  std::map<std::string, double> revenue;
  template <class F>
  void JsonFields(F& f_) {
    f_("f", f);
    f_("d", d);
    f_("big", big);
    f_("version", version);
    f_("text", text);
    f_("revenue", revenue);
  }
};

TEST(JsonTest, NumbersAndStringsAreWrittenInTheirShortestExactForm) {
  struct Case {
    float f;
    double d;
    const char* expected;
  };
  // 16777216 is written in full with ".0", while 1e21 takes an exponent. One third needs 8 digits
  // as a float and 16 as a double to read back to the same value.
  const Case cases[] = {
      {1.0f, 1.0, R"("f":1.0,"d":1.0)"},
      {0.1f, 0.1, R"("f":0.1,"d":0.1)"},
      {-3.25f, -3.25, R"("f":-3.25,"d":-3.25)"},
      {0.0f, 0.0, R"("f":0.0,"d":0.0)"},
      {16777216.0f, 1e21, R"("f":16777216.0,"d":1e+21)"},
      {1.0f / 3.0f, 1.0 / 3.0, R"("f":0.33333334,"d":0.3333333333333333)"},
  };
  for (const Case& c : cases) {
    Numbers n;
    n.f = c.f;
    n.d = c.d;
    const std::string text = Json::Write(n);
    // Other members follow in the text, so the expected part is searched for and not compared as a
    // whole.
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    Numbers back;
    std::string error;
    ASSERT_TRUE(Json::Read(text, back, error)) << error;
    EXPECT_EQ(back.f, c.f);
    EXPECT_EQ(back.d, c.d);
  }

  Numbers n;
  // This is one past 2 to the power of 53 in size and has no exact double, so it survives only if
  // integers are not passed through a double.
  n.big = -9007199254740993;
  // Larger than a signed 32-bit integer can hold.
  n.version = 4000000000u;
  n.text = "quote \" slash \\ tab \t nl \n bell \x07 é";
  n.revenue = {{"interstitial_applovin_FR", 0.0025}, {"banner", 1.0}};
  const std::string text = Json::Write(n);
  EXPECT_EQ(text, R"({"f":0.0,"d":0.0,"big":-9007199254740993,"version":4000000000,)"
                  R"("text":"quote \" slash \\ tab \t nl \n bell \u0007 é",)"
                  R"("revenue":{"banner":1.0,"interstitial_applovin_FR":0.0025}})");
  Numbers back;
  std::string error;
  ASSERT_TRUE(Json::Read(text, back, error)) << error;
  EXPECT_EQ(back.big, n.big);
  EXPECT_EQ(back.version, n.version);
  EXPECT_EQ(back.text, n.text);
  EXPECT_EQ(back.revenue, n.revenue);
  // A negative number does not fit an unsigned member and fails the read, so it does not wrap
  // round to a large value.
  EXPECT_FALSE(Json::Read(R"({"version":-1})", back, error));
}

}  // namespace
