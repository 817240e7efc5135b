/*
 * Times the key-value store and the JSON conversion of two large records. The store benchmarks
 * each open their own file, emptied beforehand, and separate the cost of getting and setting
 * values from that of Save. The JSON ones fill a record with fixed contents outside the timed
 * loop, then write or read it repeatedly, and the writers also report the size of the text.
 * Changing those contents changes both time and size, so results compare only between runs with
 * the same record.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Json.h"
#include "engine/services/KeyValueStore.h"
#include "src/core/GameData.h"
#include "src/services/AnalyticsRecords.h"

using namespace engine;
using namespace Vantor;

namespace {

std::string FreshStoreFile(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / ("damworks-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / name;
  // The -wal and -shm files are SQLite's companions to a database; left behind, they could bring
  // an earlier run's data into the new store. Removing a file that does not exist is no error
  // here.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file.string();
}

void StoreGetInt(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("get.db"));
  for (int i = 0; i < 100; ++i) store.SetInt("KEY_" + std::to_string(i) + "1", i);
  store.Save();
  // One miss and one hit: the first key was never set, and "KEY_42" joined with "1" was stored as
  // 42. That makes two items per iteration in the rate below.
  for (auto _ : state)
    benchmark::DoNotOptimize(store.GetInt("VT_PLAYER_GAME_COUNT1") + store.GetInt("KEY_42"
                                                                                  "1"));
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(StoreGetInt);

void StoreSetInt(benchmark::State& state) {
  KeyValueStore store(FreshStoreFile("set.db"));
  int value = 0;
  // A new value each time, so no call is a repeat of what is already stored. Save is not called in
  // the loop.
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
    // Only Save is timed. The untimed part gives all 50 keys a value they did not have in the last
    // round, so each flush has the full set to write.
    state.PauseTiming();
    ++round;
    for (const std::string& key : keys) store.SetInt(key, round);
    state.ResumeTiming();
    if (!store.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(StoreFlush50ChangedKeys)->Unit(benchmark::kMicrosecond);

// The save record of a full map: a dam of 6 steps of 4 sites, 5 multi-site constructions of 4
// sites, a full backpack.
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
  for (int i = 0; i < ITEM_TYPE_COUNT; ++i) inventory.items.push_back({static_cast<ItemType>(i), 40 + i});
  data.inventory = inventory;
  data.player = PlayerData{SerializableVector3({12.5f, 3.0f, -104.25f}),
                           {PowerType::Fly, PowerType::Rage, PowerType::Quake, PowerType::Ice}};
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
    // Fresh for each iteration, so that reading starts from an empty record and filling it is part
    // of the time.
    GameData data;
    std::string error;
    if (!Json::Read(text, data, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(ReadSaveRecordOfAFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace

// The session report of a long session: 60 games, 40 paid impressions of each advert kind.
void WriteSessionReportOfALongSession(benchmark::State& state) {
  Quillon::AnalyticsAppData report;
  report.device_key = "7ef466f7-6e04-4223-9bde-5750b5520451";
  report.device_model = "Linux PC";
  Quillon::AnalyticsSessionData& session = report.session.emplace();
  session.key = "afd065ee-e26d-4455-aa5d-05e99d3d9933";
  // Every third game, starting with the first, is lost: 20 losses and 40 wins.
  for (int i = 0; i < 60; ++i) session.games.push_back({i + 1, 0.0f, i % 3 ? "WIN" : "LOSE", 250000 + i});
  const Quillon::AnalyticsRevenueData impression{0.0123f, "FR", "AppLovin", "unit-1234", "placement", "shop", "c-77"};
  for (auto* kind : {&session.ads_interstitial, &session.ads_rewarded, &session.ads_banner})
    kind->assign(40, impression);
  session.events = {{"rewarded_show", 40}, {"interstitial_show", 40}, {"banner_show", 40}};
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = Json::Write(report);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteSessionReportOfALongSession)->Unit(benchmark::kMicrosecond);
