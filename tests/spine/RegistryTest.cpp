/*
 * Checks how components find the managers, and that the bootstrapper's template produces a
 * complete root manager. The first test uses the hand-built game scene and a probe that records
 * what its creation step saw, then swaps the scene to show that stale entries are not handed out.
 * The second throws away the fixture's managers and starts a bare engine, so whatever it finds
 * must come from the bootstrapper.
 */
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/UiSystem.h"
#include "src/GameComponents.h"
#include "src/core/VtBootstrapper.h"
#include "src/core/VtSingleton.h"
#include "src/game/Game.h"
#include "src/services/FBManager.h"
#include "src/services/GdprManager.h"
#include "src/services/I18nManager.h"
#include "src/services/NoInternetManager.h"
#include "src/services/PushNotificationManager.h"
#include "src/services/SettingManager.h"
#include "tests/spine/GameFixture.h"

using namespace Vantor;
using damworks_test::GameTest;
using damworks_test::KitTest;

namespace {
// A plain game component, to look at what its creation step found.
class Probe : public VtBehaviour {
 public:
  Game* seenGame = nullptr;
  DataManager* seenData = nullptr;

 protected:
  // The base step runs first, since it is what looks the managers up. Storing the results here
  // separates what was found at creation from what a later call to game() returns.
  void Awake() override {
    VtBehaviour::Awake();
    seenGame = game();
    seenData = dataManager();
  }
};
}  // namespace

TEST_F(GameTest, CreationStepsFindTheManagersAndLookAgainOnceTheyAreGone) {
  // Adding the component runs its creation step at once, so the results can be read without
  // stepping a frame.
  Probe* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
  EXPECT_EQ(probe->seenGame, game);
  EXPECT_EQ(probe->seenData, data);
  EXPECT_EQ(probe->vtManager(), vt);

  // A new scene with a new game: entries of destroyed managers read as empty and the next
  // creation step (here the new game's own) finds what the scene now holds.
  Game* second = nullptr;
  // Loading replaces the start scene and destroys its managers, so the fixture's game and data
  // pointers must not be used after this.
  engine->world().LoadScene("Next", [&](engine::Scene& scene) {
    second = engine::GameObject::CreateIn(scene, "Game")->AddComponent<Game>();
  });
  Probe* later = engine::GameObject::Create("later")->AddComponent<Probe>();
  EXPECT_EQ(later->game(), second);
  EXPECT_EQ(later->seenGame, second);
  // The new scene has no DataManager, so the right answer is null; an entry left from the old
  // scene would show up here as a dangling pointer.
  EXPECT_EQ(later->seenData, nullptr);
}

TEST_F(KitTest, TheRootManagerTemplateRegistersEveryKitManagerInOrder) {
  // Ends the fixture's run so that its hand-built root manager cannot be mistaken for the
  // template's. The new engine is stored in the same member, which lets TearDown shut it down as
  // usual.
  Stop();
  engine = std::make_unique<engine::Engine>();
  engine->AddSystem(std::make_unique<engine::KeyValueStoreSystem>(dataDir));
  engine->AddSystem(std::make_unique<engine::Resources>());
  engine->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::None));
  engine->AddSystem(std::make_unique<engine::UiSystem>());
  // Must precede the bootstrapper: a root manager that finds an instance already registered
  // destroys itself.
  VtBehaviour::ResetRegistry();
  Quillon::VtManager::ResetInstance();
  RegisterGameComponents();
  std::vector<std::string> lines;
  // Installed before the bootstrapper runs, so the first line collected shows which creation step
  // came first.
  const int sink =
      engine::Log::AddSink([&](engine::LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  ASSERT_TRUE(Quillon::VtBootstrapper::ExecuteVtManager());
  engine::Log::RemoveSink(sink);
  Quillon::VtManager* root = Quillon::VtManager::instance();
  ASSERT_NE(root, nullptr);
  // The root manager's creation step ran first, so every kit manager found it.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "[Quillon] VtManager : Initialize !");
  // Each pointer is reduced to a flag paired with a label, so a failure names the absent manager,
  // and the loop's EXPECT reports all absent ones in a single run.
  const std::pair<const char*, bool> managers[] = {{"data", bool(root->dataManager)},
                                                   {"A/B", bool(root->abTestingManager)},
                                                   {"analytics", bool(root->analyticsManager)},
                                                   {"mmp", bool(root->mmpManager)},
                                                   {"ads", bool(root->adsManager)},
                                                   {"sound", bool(root->soundManager)},
                                                   {"vibration", bool(root->vibrationManager)},
                                                   {"settings", bool(root->settingManager)},
                                                   {"i18n", bool(root->i18nManager)},
                                                   {"gdpr", bool(root->gdprManager)},
                                                   {"fb", bool(root->fbManager)},
                                                   {"connectivity", bool(root->noInternetManager)},
                                                   {"push", bool(root->pushNotificationManager)}};
  for (auto [name, present] : managers) EXPECT_TRUE(present) << name;
  EXPECT_EQ(root->vtConfig.ABSamples.size(), 3u);
  EXPECT_EQ(root->gameObject()->scene(), &engine->world().PersistentScene());

  // A second root manager destroys itself at once.
  ASSERT_TRUE(Quillon::VtBootstrapper::ExecuteVtManager());
  EXPECT_EQ(Quillon::VtManager::instance(), root);
  EXPECT_EQ(engine->world().PersistentScene().rootCount(), 1);
}
