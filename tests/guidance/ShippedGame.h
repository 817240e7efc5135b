#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameRun.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "src/game/Game.h"
#include "src/player/Character.h"
#include "src/player/Player.h"

namespace damworks_test {

// The game as the executable boots it, from the shipped start scene, on a data directory of the
// test's own that a relaunch keeps.
class ShippedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    options.dataDir = (std::filesystem::temp_directory_path() /
                       ("damworks-shipped-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                          .string();
    std::filesystem::remove_all(options.dataDir);
    // Drawn runs draw offscreen, for screenshots; the others have no GL at all.
    if (drawn) {
      options.screenshot = "offscreen";
    } else {
      options.headless = true;
    }
    Launch();
  }
  void TearDown() override {
    run.reset();
    engine::Input::ReleaseAll();
    std::filesystem::remove_all(options.dataDir);
  }

  void Launch() {
    run.reset();
    engine::Input::ReleaseAll();
    run = std::make_unique<damworks::GameRun>(options);
    ASSERT_TRUE(run->Boot());
    Engine().StepFrames(5);
    game = Engine().world().FindFirst<Vantor::Game>();
    ASSERT_NE(game, nullptr);
    auto* player = Engine().world().FindFirst<Vantor::Player>();
    ASSERT_NE(player, nullptr);
    beaver = player->Character();
    ASSERT_NE(beaver, nullptr);
  }

  engine::Engine& Engine() { return run->engine(); }
  void Seconds(float s) { Engine().RunForGameSeconds(s); }

  bool drawn = false;  // set before SetUp
  damworks::AppOptions options;
  std::unique_ptr<damworks::GameRun> run;
  Vantor::Game* game = nullptr;
  Vantor::Character* beaver = nullptr;
};

}  // namespace damworks_test
