/*
 * Drives the start scene through its states, HUD, clock and cooldown button. The game enters
 * Playing on its first frame, so a frame is run before the state is changed or a button is
 * clicked. Effects are then read from the recorded changes, the active flags of the menus, the
 * level in the data store and the game count in the kit store.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/game/ButtonCooldown.h"
#include "src/game/Clock.h"
#include "tests/spine/GameFixture.h"

using namespace Vantor;
using damworks_test::GameTest;
using States = Game::States;

TEST_F(GameTest, StartsInPlayingWithTheHudAndOneGameStart) {
  engine->Frame(0.02f);
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_EQ(changes, (std::vector<States>{States::Playing}));
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 1);
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  for (AMenu* m : std::initializer_list<AMenu*>{home, lose, win, shop}) EXPECT_FALSE(m->gameObject()->activeSelf());

  game->SetState(States::Playing);  // again: nothing
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 1);
}

TEST_F(GameTest, WinAndLoseOnlyFromPlaying) {
  engine->Frame(0.02f);
  game->SetState(States::Home);
  // Outside Playing both calls are ignored, so the state stays Home and the level stays 1.
  game->Win();
  game->Lose();
  EXPECT_EQ(game->state(), States::Home);
  EXPECT_EQ(data->GetLevel(), 1);
  game->SetState(States::Playing);  // no finish yet, so no second start
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 1);
  // The win raises the level from 1 to 2 as it changes the state, and the Lose() below no longer
  // applies.
  game->Win();
  EXPECT_EQ(game->state(), States::Win);
  EXPECT_EQ(data->GetLevel(), 2);
  EXPECT_TRUE(win->gameObject()->activeSelf());
  game->Lose();
  EXPECT_EQ(game->state(), States::Win);
}

TEST_F(GameTest, LevelUpStaysPlayingWithOneFinishAndOneStart) {
  engine->Frame(0.02f);
  int nextLevels = 0;
  game->OnNextLevel.Subscribe([&] { ++nextLevels; });
  // One game ends and the next begins within the same state: the count goes from 1 to 2 while
  // changes keeps its single Playing entry.
  game->LevelUp();
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_EQ(data->GetLevel(), 2);
  EXPECT_EQ(kitStore->GetPlayerGameCount(), 2);
  EXPECT_EQ(nextLevels, 1);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(GameTest, StateButtonsGoThroughTheInterstitialFlow) {
  engine->Frame(0.02f);
  hud->bBack->onClick().Invoke();  // no advert can show: the continuation runs at once
  EXPECT_EQ(game->state(), States::Home);
  EXPECT_TRUE(home->gameObject()->activeSelf());
  engine->Frame(0.02f);  // the home menu binds its button before its first frame
  home->bPlay->onClick().Invoke();
  EXPECT_EQ(game->state(), States::Playing);
}

TEST_F(GameTest, HudBuildButtonAndPowers) {
  engine->Frame(0.02f);
  EXPECT_FALSE(hud->bFly->gameObject()->activeSelf());
  // Empty stands for no power, so no button may appear.
  hud->TogglePower(PowerType::Empty);
  EXPECT_FALSE(hud->bFly->gameObject()->activeSelf());
  hud->TogglePower(PowerType::Fly);
  EXPECT_TRUE(hud->bFly->gameObject()->activeSelf());
  EXPECT_FALSE(hud->bQuake->gameObject()->activeSelf());

  std::vector<int> ran;
  hud->AddBListener([&] { ran.push_back(1); }, nullptr);
  // A new listener replaces the earlier one, so the click below runs the second alone.
  hud->AddBListener([&] { ran.push_back(2); }, nullptr);
  hud->bBarrage->onClick().Invoke();
  EXPECT_EQ(ran, (std::vector<int>{2}));
  hud->ShowButton(false);
  EXPECT_FALSE(hud->bBarrage->gameObject()->activeSelf());

  hud->bOpenMap->onClick().Invoke();
  EXPECT_TRUE(map->gameObject()->activeSelf());
  hud->bCloseMap->onClick().Invoke();
  EXPECT_FALSE(map->gameObject()->activeSelf());
}

TEST_F(GameTest, ClockTicksKeepTheRemainderAndStopOutsidePlaying) {
  Clock* clock = engine::GameObject::Create("clock")->AddComponent<Clock>();
  int ticks = 0;
  clock->OnTick.Subscribe([&] { ++ticks; });
  // Each period is twice the one before: 2 s first, then 4 s.
  clock->TimeMultiplier = 2.0f;
  clock->SetTime(2.0f, true);
  engine->Frame(0.02f);  // starts; the game enters Playing
  // Set again so that the 0.02 s of the starting frame does not count.
  clock->SetTime(2.0f, true);
  engine->Frame(0.3f);
  engine->Frame(0.3f);
  engine->Frame(0.3f);
  engine->Frame(0.3f);
  engine->Frame(0.3f);
  engine->Frame(0.3f);
  engine->Frame(0.3f);  // 2.1 s
  EXPECT_EQ(ticks, 1);
  // Seven frames of 0.3 s make 2.1 s. The tick takes 2 s and the remaining 0.1 s counts towards
  // the next period, leaving 3.9 s of 4 s.
  EXPECT_NEAR(clock->timePast(), 0.1f, 1e-4f);
  EXPECT_NEAR(clock->timeRemaining(), 3.9f, 1e-4f);  // the next period is 4 s

  game->SetState(States::Home);
  engine->Frame(0.3f);
  EXPECT_NEAR(clock->timePast(), 0.1f, 1e-4f);

  Clock* other = engine::GameObject::Create("other")->AddComponent<Clock>();
  other->SetTime(2.0f, true);
  // Advance() moves the clock by hand, so it works here although the game is in Home.
  other->Advance(1.0f);
  // Passing false keeps the share already elapsed: 1 s of 2 s is half, which becomes 5 s of 10 s.
  other->SetTime(10.0f, false);
  EXPECT_NEAR(other->timePast(), 5.0f, 1e-5f);
}

TEST_F(GameTest, CooldownButtonComesBackAfterItsCooldown) {
  engine::GameObject* go = engine::GameObject::Create("power");
  auto* button = go->AddComponent<engine::Button>();
  auto* dim = go->AddComponent<engine::Image>();
  // An alpha other than 1 shows that the image gets its own value back afterwards and not a fixed
  // one.
  dim->SetColor({1, 1, 1, 0.9f});
  auto* fill = engine::GameObject::Create("fill", go->transform())->AddComponent<engine::Image>();
  auto* cooldown = go->AddComponent<ButtonCooldown>();
  cooldown->_imagesFill = {fill};
  cooldown->_imagesTransparent = {dim};
  engine->Frame(0.02f);
  cooldown->OnClickCooldown();
  EXPECT_FALSE(button->interactable());
  EXPECT_NEAR(dim->color().a, 0.6f, 1e-5f);
  int frames = 0;
  // The limit of 400 frames, or 8 s, keeps the loop from running forever if the button stays
  // disabled.
  while (!button->interactable() && frames < 400) {
    engine->Frame(0.02f);
    ++frames;
  }
  // The frame after the cooldown's 5 s have run out (float sums may need one frame more).
  EXPECT_GE(frames * 0.02f, 5.0f);
  // This admits at most 253 frames of 0.02 s, three more than the 250 that make up 5 s.
  EXPECT_LE(frames * 0.02f, 5.07f);
  EXPECT_NEAR(dim->color().a, 0.9f, 1e-5f);
  EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-3f);
}
