#include <gtest/gtest.h>

#include "tests/spine/KitFixture.h"

using namespace Vantor;
using namespace Vantor::Quillon;
using damworks_test::KitTest;

TEST_F(KitTest, FreshInstallationDefaults) {
  DataManager* game = AddGameStore();
  EXPECT_EQ(game->GetLevel(), 1);
  EXPECT_EQ(game->PlayerLevel(), 1);
  EXPECT_TRUE(kitStore->GetVibration());
  EXPECT_TRUE(kitStore->GetSoundEffect());
  EXPECT_TRUE(kitStore->GetSoundMusic());
  EXPECT_TRUE(kitStore->GetAdsShow());
  EXPECT_TRUE(kitStore->GetGdprAds());
  EXPECT_TRUE(kitStore->GetGdprAnalytics());
  EXPECT_EQ(kitStore->GetLanguage(), "EN");
  EXPECT_EQ(ab->GetPlayerSample(), "");
  EXPECT_TRUE(Store().HasKey("TIMESTAMP1"));
}

TEST_F(KitTest, KeysCarryTheVersionDigitAndLevelsStayAboveOne) {
  DataManager* game = AddGameStore();
  EXPECT_EQ(game->NextLevel(), 2);
  EXPECT_EQ(Store().GetInt("LEVEL1"), 2);
  game->PrevLevel();
  // The call before went from 2 to 1, and this one stays at 1, the lowest level.
  EXPECT_EQ(game->PrevLevel(), 1);
  EXPECT_FALSE(game->IsUnlockNumCharacter(5));
  EXPECT_EQ(Store().GetInt("NUMCHARACTER01"), 1);
  // With false the stored keys are left in place.
  game->DeleteAll(false);
  EXPECT_TRUE(Store().HasKey("LEVEL1"));
  kitStore->ToggleSoundMusic();
  // Music is on by default, so one toggle stores 0.
  EXPECT_EQ(Store().GetInt("SOUNDMUSIC1"), 0);
  EXPECT_FALSE(kitStore->GetSoundMusic());
}

TEST_F(KitTest, InterstitialMilestoneSentOnceForGood) {
  // Eleven steps go past the mark: the tenth sends the event and the eleventh must not send it
  // again.
  for (int i = 0; i < 11; ++i) kitStore->IncrementInterstitialsNb();
  EXPECT_EQ(mmp->SentEvents(), (std::vector<std::string>{"10_interstitials_watched"}));
  EXPECT_TRUE(kitStore->IsMmpEventSent("10_interstitials_watched"));
  // Back to 9 and up again: the stored flag keeps it from being sent twice.
  kitStore->SetInt(VtDataManager::INTERSTITIALS_NB, 9);
  kitStore->IncrementInterstitialsNb();
  EXPECT_EQ(mmp->SentEvents().size(), 1u);
  // Analytics receives the same milestone with a vt_ prefix, also once.
  EXPECT_EQ(analytics->LoggedEvents(), (std::vector<std::string>{"vt_10_interstitials_watched"}));
}

TEST_F(KitTest, GameCountersStrictlyAlternate) {
  AddGameStore();
  engine->Frame(0.02f);
  vt->OnGameFinished(false, 0);  // before any start: nothing
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 0);
  EXPECT_TRUE(analytics->LoggedEvents().empty());
  vt->OnGameStarted(1);
  // A second start without a finish in between is ignored, so the count stays at 1.
  vt->OnGameStarted(1);
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 1);
  vt->OnGameFinished(false, 0);
  // The game is already finished, so this is ignored even though it reports a win.
  vt->OnGameFinished(true, 0);
  // A lost game logs the finish and checks no level milestone.
  EXPECT_EQ(analytics->LoggedEvents(), (std::vector<std::string>{"vt_level_finished"}));
  EXPECT_TRUE(mmp->SentEvents().empty());
}

TEST_F(KitTest, LaunchCountAndOnlyTheTwentiethLaunchSubscribesItsEvent) {
  engine->Frame(0.02f);
  EXPECT_EQ(kitStore->GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(vt->IsFirstTimeAppLaunched());
  for (int launch = 2; launch <= 21; ++launch) {
    Relaunch();
    engine->Frame(0.02f);
    ASSERT_EQ(kitStore->GetPlayerLaunchCount(), launch);
    EXPECT_EQ(mmp->OnMmpsInit.Count(), launch == 20 ? 1 : 0) << "launch " << launch;
    // The advert manager has started the attribution services on the first frame.
    EXPECT_TRUE(mmp->Started());
    const bool sent = !mmp->SentEvents().empty() && mmp->SentEvents().back() == "20_game_launch";
    EXPECT_EQ(sent, launch == 20) << "launch " << launch;
  }
}
