#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/core/Screen.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/construction/ConstructionDam.h"
#include "src/construction/DamController.h"
#include "src/game/Game.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/player/Character.h"
#include "src/player/Player.h"
#include "src/resources/Inventory.h"

namespace damworks_test {

// The shipped game as a player meets it: the real start scene booted headless on a data
// directory of its own, driven through touches, quit and booted again on the same directory.
class RelaunchTest : public ::testing::Test {
 protected:
  static constexpr int FINGER = 3;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = (std::filesystem::temp_directory_path() /
               ("damworks-relaunch-" + std::to_string(::getpid()) + "-" + info->name()))
                  .string();
    std::filesystem::remove_all(dataDir);
    Boot();
  }

  void TearDown() override {
    Quit();
    std::filesystem::remove_all(dataDir);
  }

  // Boots the game as the executable does; a seed makes the run's draws repeatable.
  void Boot(std::optional<uint64_t> seed = 1) {
    engine::Input::ReleaseAll();
    damworks::AppOptions options;
    if (offscreen) {
      options.screenshot = "offscreen";
    } else {
      options.headless = true;
    }
    options.dataDir = dataDir;
    options.seed = seed;
    run = std::make_unique<damworks::GameRun>(options);
    ASSERT_TRUE(run->Boot());
    Step(10);
  }

  // Quits as closing the window does: the game saves, the store is written, everything goes.
  void Quit() {
    if (!run) return;
    run->engine().Quit();
    run.reset();
  }

  void Relaunch(std::optional<uint64_t> seed = 1) {
    Quit();
    Boot(seed);
  }

  void Step(int frames) { run->engine().StepFrames(frames); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

  void Tap(const engine::Button& button) {
    engine::Vector2 at;
    ASSERT_TRUE(engine::UiSystem::ScreenCentre(*button.GetComponent<engine::RectTransform>(), at));
    engine::Input::InjectTouch(FINGER, engine::TouchPhase::Began, at);
    Step(1);
    engine::Input::InjectTouch(FINGER, engine::TouchPhase::Ended, at);
    Step(2);
  }

  // Holds the joystick for a while, then lets go; stick (0, 1) walks away from the camera.
  void Walk(engine::Vector2 stick, float seconds) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 start{width * 0.5f, height * 0.3f};
    engine::Input::InjectTouch(FINGER, engine::TouchPhase::Began, start);
    Step(1);
    engine::Input::InjectTouch(FINGER, engine::TouchPhase::Moved, start + stick * (height * 0.08f));
    StepSeconds(seconds);
    engine::Input::InjectTouch(FINGER, engine::TouchPhase::Ended, start);
    Step(1);
  }

  Vantor::Game* game() const { return engine::World::Current().FindFirst<Vantor::Game>(); }
  Vantor::LevelLoader* loader() const { return Vantor::LevelLoader::Current(); }
  Vantor::Player* player() const { return engine::World::Current().FindFirst<Vantor::Player>(); }
  Vantor::Character* beaver() const { return player()->Character(); }
  Vantor::Inventory* inventory() const { return beaver()->GetComponent<Vantor::Inventory>(); }
  Vantor::Map* currentMap() const { return loader()->currentMap.Get(); }
  Vantor::DamController* dam() const { return currentMap()->_dam.Get(); }

  // The live map of a chain index, or null when the window does not hold it.
  Vantor::Map* MapAt(int index) const {
    for (const engine::Ref<Vantor::Map>& m : loader()->levels()) {
      if (m && m->currentLevelIndex == index) return m.Get();
    }
    return nullptr;
  }

  // The current dam's open sites, as the build button would fill them.
  std::vector<Vantor::ConstructionDam*> OpenSites() const {
    std::vector<Vantor::ConstructionDam*> sites, open;
    dam()->GetComponentsInChildren<Vantor::ConstructionDam>(sites);
    for (Vantor::ConstructionDam* site : sites) {
      if (site->IsActive() && !site->IsCompleted()) open.push_back(site);
    }
    return open;
  }

  // Delivers everything the current step asks for and waits out its level-up.
  void FinishStep() {
    for (Vantor::ConstructionDam* site : OpenSites())
      site->DropResource(site->RequiredResources() - site->CurrentResources());
    StepSeconds(3.0f);
  }

  // Puts the beaver at a map's respawn point and lets the window follow, as a level trigger does.
  void StandAt(int index) {
    Vantor::Map* map = MapAt(index);
    ASSERT_NE(map, nullptr) << "map " << index << " is not in the window";
    beaver()->transform()->SetPosition(map->_dam->Respawn());
    loader()->UpdateLevels();
    Step(2);
  }

  std::string dataDir;
  bool offscreen = false;  // drawn offscreen, for pictures, instead of headless
  std::unique_ptr<damworks::GameRun> run;
};

}  // namespace damworks_test
