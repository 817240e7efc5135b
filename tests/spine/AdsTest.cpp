#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "tests/spine/KitFixture.h"

using Vantor::Quillon::AdsManager;
using Vantor::Quillon::VtDataManager;

namespace {

// The advert manager over the house network, with the network's timings short and its failure
// rates chosen by each test.
class AdsTest : public damworks_test::KitTest {
 protected:
  static constexpr float LATENCY = HOUSE_LATENCY;
  static constexpr float INTERVAL = 5.0f;
  static constexpr float REWARDED_SECONDS = HOUSE_REWARDED_SECONDS;
  static constexpr float INTERSTITIAL_SECONDS = 1.0f;

  void SetUp() override {
    UseHouseAdverts();
    config.InterstitialInterval = INTERVAL;
    config.houseAds.countryCode = "FR";
    KitTest::SetUp();
    engine::Time::SetTimeScale(1.0f);
    sound->PlayMusic("Meadow", 1.0f);
  }
  void TearDown() override {
    KitTest::TearDown();
    engine::Time::SetTimeScale(1.0f);
  }

  // The network's settings as the running game reads them.
  Vantor::Quillon::HouseAdSettings& network() { return vt->vtConfig.houseAds; }

  void Step(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) engine->Frame(0.02f);
  }

  // Time goes back to normal at the same moment the music does.
  bool Covered() const {
    const auto* music = sound->transform()->Find("AudioSourceMusics");
    const bool paused = music && music->gameObject()->GetComponent<engine::AudioSource>()->isPaused();
    EXPECT_EQ(paused, engine::Time::TimeScale() == 0.0f);
    return paused;
  }

  int ImpressionsLogged() const {
    int n = 0;
    for (const std::string& name : analytics->LoggedEvents()) n += name == "ad_impression";
    return n;
  }
};

TEST_F(AdsTest, RewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
  Step(3 * LATENCY);
  ASSERT_TRUE(ads->IsRewardBasedVideo());
  std::vector<bool> results;
  auto record = [&](bool earned) {
    // The caller hears after the game and the music are back.
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(ads->IsInterstitialOrRewardedVisible());
    results.push_back(earned);
  };

  ASSERT_TRUE(ads->ShowRewarded(record));
  EXPECT_TRUE(ads->rewardedVisible());
  EXPECT_TRUE(Covered());
  EXPECT_EQ(kitStore->GetRewardedsNb(), 1);
  const double frozenAt = engine::Time::GameTimeDouble();
  Step(REWARDED_SECONDS + 0.1f);  // the advert runs in real time while the game stands still
  EXPECT_EQ(engine::Time::GameTimeDouble(), frozenAt);
  house->Close();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(ads->IsRewardBasedVideo());  // the next one is loading
  Step(3 * LATENCY);

  ASSERT_TRUE(ads->ShowRewarded(record));
  Step(REWARDED_SECONDS * 0.5f);
  house->Close();
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(kitStore->GetRewardedsNb(), 2);
  EXPECT_EQ(analytics->GetSession().events["rewarded_show"], 2);
  EXPECT_EQ(analytics->GetSession().ads_rewarded.size(), 2u);
  // A watched video starts the interstitial interval over.
  EXPECT_NEAR(ads->delayInterstitial(), INTERVAL, 0.01f);
}

TEST_F(AdsTest, FirstInterstitialOccasionIsSkippedAndTheIntervalGatesTheRest) {
  Step(LATENCY + INTERVAL + 0.1f);  // the interval starts once the network is set up
  ASSERT_LE(ads->delayInterstitial(), 0.0f);
  int continued = 0;
  auto next = [&] { ++continued; };

  EXPECT_FALSE(ads->ShowInterstitial(next, -1.0f, false));
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(Covered());

  ASSERT_TRUE(ads->ShowInterstitial(next, -1.0f, false));
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(ads->interstitialVisible());
  EXPECT_TRUE(Covered());
  EXPECT_EQ(kitStore->GetInterstitialsNb(), 1);
  Step(INTERSTITIAL_SECONDS + 0.1f);
  house->Close();
  EXPECT_EQ(continued, 2);
  EXPECT_FALSE(Covered());
  EXPECT_NEAR(ads->delayInterstitial(), INTERVAL, 0.01f);
  Step(3 * LATENCY);

  // Within the interval the continuation runs at once, unless forced.
  EXPECT_FALSE(ads->ShowInterstitial(next, -1.0f, false));
  EXPECT_EQ(continued, 3);
  ASSERT_TRUE(ads->ShowInterstitial(next, -1.0f, true));
  house->Close();
  EXPECT_EQ(continued, 4);
  Step(3 * LATENCY);

  // The interval runs on in real time while the game is paused.
  engine::Time::SetTimeScale(0.0f);
  Step(INTERVAL + 0.1f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(ads->IsInterstitial(false));
}

TEST_F(AdsTest, FailedLoadRetriesAfterTwoSecondsOfGameTime) {
  network().loadFailureRate = 1.0f;
  Step(2 * LATENCY + 0.05f);  // set up, then the first loads fail
  network().loadFailureRate = 0.0f;
  // Game time stops the retry: nothing loads while the game stands still.
  engine::Time::SetTimeScale(0.0f);
  Step(AdsManager::LOAD_RETRY_DELAY + 1.0f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(ads->IsRewardBasedVideo());
  Step(AdsManager::LOAD_RETRY_DELAY - 0.2f);
  EXPECT_FALSE(ads->IsRewardBasedVideo());
  Step(0.2f + LATENCY + 0.1f);
  EXPECT_TRUE(ads->IsRewardBasedVideo());
}

TEST_F(AdsTest, FailedDisplayReloadsAtOnceAndTellsTheCaller) {
  Step(3 * LATENCY);
  network().displayFailureRate = 1.0f;
  std::vector<bool> results;
  EXPECT_TRUE(ads->ShowRewarded([&](bool earned) { results.push_back(earned); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(Covered());
  EXPECT_EQ(kitStore->GetRewardedsNb(), 0);
  Step(LATENCY + 0.05f);
  EXPECT_TRUE(ads->IsRewardBasedVideo());  // reloaded at once, not after the retry delay
}

TEST_F(AdsTest, SmallRevenueWaitsAcrossARestartUntilItCanBeReported) {
  network().prices = {{"REWARDED", 0.00004}};
  Step(3 * LATENCY);
  ASSERT_TRUE(ads->ShowRewarded(nullptr));
  house->Close();
  EXPECT_EQ(ImpressionsLogged(), 0);
  EXPECT_EQ(kitStore->GetKelvaneRevenue(), (std::map<std::string, double>{{"REWARDEDHouseFR", 0.00004}}));

  config.houseAds.prices = {{"REWARDED", 0.00007}};
  Relaunch();
  Step(3 * LATENCY);
  ASSERT_TRUE(ads->ShowRewarded(nullptr));
  house->Close();
  ASSERT_EQ(ImpressionsLogged(), 1);
  const auto& parameters = analytics->LoggedParameters().back();
  ASSERT_EQ(parameters.size(), 6u);
  EXPECT_EQ(parameters[0].first, "ad_platform");
  EXPECT_EQ(parameters[3], (Vantor::Quillon::AnalyticsManager::EventParameter{"ad_format", std::string("REWARDED")}));
  EXPECT_EQ(parameters[4].first, "value");
  EXPECT_NEAR(std::get<double>(parameters[4].second), 0.00011, 1e-12);
  EXPECT_TRUE(kitStore->GetKelvaneRevenue().empty());
}

TEST_F(AdsTest, BannerShowsOnlyWhileAdvertsAreOn) {
  config.UseBanners = true;
  Relaunch();
  engine::GameObject* strip = engine::GameObject::Create("Banner");
  ads->iBanner = strip;
  Step(3 * LATENCY);
  ads->HideBanner(false);
  EXPECT_TRUE(strip->activeSelf());
  ads->HideBanner(true);
  EXPECT_FALSE(strip->activeSelf());
  kitStore->SetInt(VtDataManager::ADSSHOW, 0);
  ads->HideBanner(false);
  EXPECT_FALSE(strip->activeSelf());
  // With adverts off, no interstitial may show and the continuation runs at once.
  Step(INTERVAL);
  ads->ShowInterstitial(nullptr, -1.0f, false);
  EXPECT_FALSE(ads->IsInterstitial(true));
}

}  // namespace
