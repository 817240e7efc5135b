/*
 * Runs an engine without audio output on a private data directory, with the kit managers built in
 * code. Launch adds the systems, clears static state, and assembles the root manager and its
 * children while the world is suspended, so that their creation steps run only once the tree is
 * complete. Stop quits before destroying the engine, and Relaunch does both halves to test what
 * survives on disk. The manager pointers belong to the current engine and are replaced by the next
 * Launch.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/KeyValueStoreSystem.h"
#include "engine/services/WebRequests.h"
#include "engine/tween/TweenSystem.h"
#include "src/core/ABTestingManager.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/core/VtDataManager.h"
#include "src/core/VtManager.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/HouseAdProvider.h"
#include "src/services/MmpManager.h"
#include "src/services/RequestManager.h"
#include "src/services/SoundManager.h"
#include "src/services/VibrationManager.h"

namespace damworks_test {

// A fresh data directory per test.
inline std::string FreshDataDir() {
  // The process id keeps parallel test processes apart and the counter keeps tests within one
  // process apart. Leftovers under the same name, possible when an id is reused, are removed
  // first.
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("damworks-spine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// An engine with the persisted store and the kit's root manager, as the start-up hook makes it.
// Relaunch() ends the run and starts a new one on the same data directory.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override { Stop(); }

  void Launch() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem(std::make_unique<engine::KeyValueStoreSystem>(dataDir));
    engine->AddSystem(std::make_unique<engine::Resources>());
    engine->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->AddSystem(std::make_unique<engine::WebRequests>());
    // These registries are static and outlive an engine, so they must be emptied before new
    // managers are created; otherwise entries from the previous run would still be there.
    Vantor::VtBehaviour::ResetRegistry();
    Vantor::Quillon::VtManager::ResetInstance();
    Vantor::GameSaver::ResetInstance();
    engine::World& world = engine->world();
    // Components added from here wait for Resume, which lets the config be assigned after
    // AddComponent and still be in place when the root manager's creation step runs.
    world.Suspend();
    engine::GameObject* root = engine::GameObject::Create("VtManager");
    vt = root->AddComponent<Vantor::Quillon::VtManager>();
    vt->vtConfig = config;
    // The type of the field passed in selects the component. The child object takes that component
    // type's name, and the field receives the new pointer.
    auto add = [root]<class T>(T*& out) {
      out =
          engine::GameObject::Create(engine::ComponentTypeOf<T>().name, root->transform())->template AddComponent<T>();
    };
    add(ab);
    add(kitStore);
    add(mmp);
    add(analytics);
    add(requests);
    add(ads);
    // Sits on the advert manager's own object and is added before Resume, so both are present when
    // their creation steps run.
    if (houseAdverts) house = ads->gameObject()->AddComponent<Vantor::Quillon::HouseAdProvider>();
    add(sound);
    add(vibration);
    world.Resume(root);
  }

  // Does nothing without an engine, so a test may stop early and TearDown can still call it. Quit
  // comes before the reset because saving on exit needs the systems alive.
  void Stop() {
    if (!engine) return;
    engine->Quit();
    engine.reset();
  }

  // Pointers and store references taken before this call are invalid afterwards. The game store
  // and saver are not recreated; tests add them again.
  void Relaunch() {
    Stop();
    Launch();
  }

  // The game's store, as the start scene holds it.
  Vantor::DataManager* AddGameStore() {
    return engine::GameObject::Create("DataManager")->AddComponent<Vantor::DataManager>();
  }

  engine::KeyValueStore& Store() { return engine->GetSystem<engine::KeyValueStoreSystem>()->Store(); }

  // A new fixture object is made for each test, so the directory is new per test but stays the
  // same across relaunches.
  std::string dataDir = FreshDataDir();
  Vantor::Quillon::VtConfig config;
  // Call before SetUp: the house advert network on the advert manager, as the root manager
  // template has it, with every ad unit set and quick, failure-free timings.
  void UseHouseAdverts() {
    // Launch copies the config into the root manager, so changes made later count only from the
    // next Launch.
    config.AndroidInterstitial = "inter";
    config.AndroidRewarded = "rewarded";
    config.AndroidBanner = "banner";
    config.UseBanners = false;
    config.houseAds.fillRate = 1.0f;
    config.houseAds.loadFailureRate = 0.0f;
    config.houseAds.displayFailureRate = 0.0f;
    config.houseAds.loadLatency = HOUSE_LATENCY;
    config.houseAds.rewardedSeconds = HOUSE_REWARDED_SECONDS;
    config.houseAds.interstitialSeconds = 1.0f;
    config.houseAds.closeAfterSeconds = 100.0f;
    config.houseAds.seed = 7;
    houseAdverts = true;
  }
  static constexpr float HOUSE_LATENCY = 0.1f;
  static constexpr float HOUSE_REWARDED_SECONDS = 2.0f;
  bool houseAdverts = false;
  Vantor::Quillon::HouseAdProvider* house = nullptr;
  std::unique_ptr<engine::Engine> engine;
  Vantor::Quillon::VtManager* vt = nullptr;
  Vantor::Quillon::ABTestingManager* ab = nullptr;
  Vantor::Quillon::VtDataManager* kitStore = nullptr;
  Vantor::Quillon::MmpManager* mmp = nullptr;
  Vantor::Quillon::AnalyticsManager* analytics = nullptr;
  Vantor::Quillon::RequestManager* requests = nullptr;
  Vantor::Quillon::AdsManager* ads = nullptr;
  Vantor::Quillon::SoundManager* sound = nullptr;
  Vantor::Quillon::VibrationManager* vibration = nullptr;
};

}  // namespace damworks_test
