#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Json.h"
#include "engine/services/KeyValueStore.h"

using namespace engine;

namespace {

std::string FreshStoreFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / ("damworks-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file.string();
}

void StoreGetInt(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("get.db"));
  for (int i = 0; i < 100; ++i) store.SetInt("KEY_" + std::to_string(i) + "1", i);
  store.Save();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("VT_PLAYER_GAME_COUNT1") + store.GetInt("KEY_42" "1"));
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(StoreGetInt);

void StoreSetInt(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("set.db"));
  int value = 0;
  for (auto _ : state) store.SetInt("INTERSTITIALS_NB1", ++value);
}
BENCHMARK(StoreSetInt);

void StoreGetString(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("getstring.db"));
  store.SetString("LANGUAGE1", "EN");
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("LANGUAGE1", "EN"));
}
BENCHMARK(StoreGetString);

void StoreFlush50ChangedKeys(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("flush.db"));
  std::vector<std::string> keys;
  for (int i = 0; i < 50; ++i) keys.push_back("KEY_" + std::to_string(i) + "1");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const std::string& key : keys) store.SetInt(key, round);
    state.ResumeTiming();
    if (!store.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(StoreFlush50ChangedKeys)->Unit(benchmark::kMicrosecond);

// The save record, as the game declares it.
struct ConstructionData {
  int nbResources = 0;
  template <class F> void JsonFields(F& f) { f("nbResources", nbResources); }
};
struct DamData {
  int curStep = 0;
  std::vector<ConstructionData> constructions;
  template <class F> void JsonFields(F& f) { f("curStep", curStep); f("constructions", constructions); }
};
struct MultiConstructionData {
  int step = 0;
  std::vector<ConstructionData> constructions;
  template <class F> void JsonFields(F& f) { f("step", step); f("constructions", constructions); }
};
struct MapData {
  std::optional<DamData> dam;
  std::vector<MultiConstructionData> constructions;
  int currentMapIndex = 0;
  template <class F> void JsonFields(F& f) {
    f("dam", dam); f("constructions", constructions); f("currentMapIndex", currentMapIndex);
  }
};
struct ItemData {
  int itemType = 0;
  int Count = 0;
  template <class F> void JsonFields(F& f) { f("itemType", itemType); f("Count", Count); }
};
struct InventoryData {
  std::vector<ItemData> items;
  template <class F> void JsonFields(F& f) { f("items", items); }
};
struct SerializableVector3 {
  float x = 0, y = 0, z = 0;
  template <class F> void JsonFields(F& f) { f("x", x); f("y", y); f("z", z); }
};
struct PlayerData {
  std::optional<SerializableVector3> position;
  std::vector<int> powers;
  template <class F> void JsonFields(F& f) { f("position", position); f("powers", powers); }
};
struct GameData {
  std::optional<MapData> map;
  std::optional<InventoryData> inventory;
  std::optional<PlayerData> player;
  bool dataSavedOnce = false;
  std::optional<MultiConstructionData> houseData;
  std::optional<std::vector<int>> levelsReached;
  template <class F> void JsonFields(F& f) {
    f("map", map); f("inventory", inventory); f("player", player);
    f("dataSavedOnce", dataSavedOnce); f("houseData", houseData); f("levelsReached", levelsReached);
  }
};

// A map with a dam of 6 steps of 4 sites, 5 multi-site constructions of 4 sites, a full backpack.
GameData FullMap() {
  GameData data;
  MapData map;
  DamData dam;
  dam.curStep = 3;
  for (int i = 0; i < 24; ++i) dam.constructions.push_back({i * 7});
  map.dam = dam;
  for (int m = 0; m < 5; ++m) {
    MultiConstructionData multi;
    multi.step = m % 3;
    for (int i = 0; i < 4; ++i) multi.constructions.push_back({m * 10 + i});
    map.constructions.push_back(multi);
  }
  map.currentMapIndex = 12;
  data.map = map;
  InventoryData inventory;
  for (int i = 0; i < 8; ++i) inventory.items.push_back({i, 40 + i});
  data.inventory = inventory;
  data.player = PlayerData{SerializableVector3{12.5f, 3.0f, -104.25f}, {0, 1, 2, 4}};
  data.levelsReached = std::vector<int>{0, 3, 1, 2, 2, 0};
  return data;
}

void WriteSaveRecordOfAFullMap(benchmark::State& state) {
  const GameData data = FullMap();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = Json::Write(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteSaveRecordOfAFullMap)->Unit(benchmark::kMicrosecond);

void ReadSaveRecordOfAFullMap(benchmark::State& state) {
  const std::string text = Json::Write(FullMap());
  for (auto _ : state) {
    GameData data;
    std::string error;
    if (!Json::Read(text, data, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(ReadSaveRecordOfAFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
