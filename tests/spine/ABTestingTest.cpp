/*
 * Checks how a player is put into an experiment sample and how long that choice lasts. Each test
 * edits config or the kit store and then asks the A/B manager. Relaunch() rebuilds the managers on
 * the same data directory, so a stored sample carries over to the next run.
 */
#include <gtest/gtest.h>

#include "tests/spine/KitFixture.h"

using namespace Vantor::Quillon;
using damworks_test::KitTest;

TEST_F(KitTest, EmptyExperimentStoresEmptySampleKeptAfterSamplesAppear) {
  EXPECT_EQ(ab->GetPlayerSample(), "");
  EXPECT_TRUE(Store().HasKey("VT_PLAYER_SAMPLE1"));
  EXPECT_FALSE(ab->IsPlayerSample("control"));
  // The empty sample is already stored, so names offered later must not trigger a new draw.
  config.ABSamples = {"a", "b"};
  Relaunch();
  EXPECT_EQ(ab->GetPlayerSample(), "");
}

TEST_F(KitTest, AssignmentIsKeptAcrossLaunchesAndVersions) {
  config.ABVersion = 7;
  config.ABSamples = {"a", "b"};
  Relaunch();
  const std::string first = ab->GetPlayerSample();
  // The version is the prefix and control is drawn beside the configured names, so two names give
  // three outcomes.
  EXPECT_TRUE(first == "7-control" || first == "7-a" || first == "7-b") << first;
  config.ABVersion = 8;
  Relaunch();
  EXPECT_EQ(ab->GetPlayerSample(), first);
  // An old experiment's sample answers no to the current one's names.
  EXPECT_FALSE(ab->IsPlayerSample(first.substr(2)));
}

TEST_F(KitTest, NamesAreTrimmedAndAnswersFixedForTheRun) {
  config.ABVersion = 2;
  Relaunch();
  kitStore->SetPlayerSample("2-beavers-healing");
  EXPECT_TRUE(ab->IsPlayerSample(" beavers-healing "));
  EXPECT_TRUE(ab->IsPlayerSampleContains("healing"));
  kitStore->SetPlayerSample("2-control");
  EXPECT_TRUE(ab->IsPlayerSample(" beavers-healing "));  // cached for the run
}

TEST_F(KitTest, ForcedSampleOnlyInDevelopmentBuildsAndNotStored) {
  config.ABSamples = {"beavers-healing"};
  config.ABForcedSample = "control";
  Relaunch();
  kitStore->SetPlayerSample("1-beavers-healing");
  EXPECT_TRUE(ab->IsPlayerSample("control"));
  EXPECT_EQ(kitStore->GetPlayerSample(), "1-beavers-healing");

  VtManager::SetTestBuild(false);
  Relaunch();
  EXPECT_FALSE(ab->IsPlayerSample("control"));
  EXPECT_TRUE(ab->IsPlayerSample("beavers-healing"));
  // The flag is static and survives Relaunch(), so it is put back for the tests that follow.
  VtManager::SetTestBuild(true);
}

TEST_F(KitTest, SamplesAreDrawnEvenly) {
  config.ABSamples = {"a", "b"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 60; ++i) {
    // Without this the kept sample would come back on each launch and nothing new would be drawn.
    kitStore->DeletePlayerSample();
    Relaunch();
    ++seen[ab->GetPlayerSample()];
  }
  EXPECT_EQ(seen.size(), 3u);
  // Sixty draws over three names average 20 each, so asking for more than 5 leaves wide room for
  // chance.
  for (const auto& [name, count] : seen) EXPECT_GT(count, 5) << name;
}
