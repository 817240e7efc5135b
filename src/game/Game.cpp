/*
 * Keeps the game's phase and makes everything else follow it. Start goes straight to Playing;
 * after that SetState tells the listeners, reports the start or end of a game and shows the one
 * menu that fits. Finishing a dam takes another path: NextLevel reports a win and a new start
 * while the state stays Playing, so no menu changes.
 */
#include "src/game/Game.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/ABTestingManager.h"
#include "src/core/DataManager.h"
#include "src/core/GameSaver.h"
#include "src/core/VtManager.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/game/MenuLose.h"
#include "src/game/MenuWin.h"
#include "src/levels/LevelLoader.h"
#include "src/levels/Map.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/ResourcesManager.h"
#include "src/services/SoundManager.h"
#include "src/shop/MenuShop.h"

namespace Vantor {

void Game::Describe(engine::ComponentFields<Game>& f) {
  f.Field("onStateChange", &Game::onStateChange)
      .Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Field("menuShop", &Game::menuShop)
      .Field("menumapScript", &Game::menumapScript)
      .Field("menumapScriptAB", &Game::menumapScriptAB)
      .Method("Win", &Game::Win)
      .Method("Lose", &Game::Lose);
}

void Game::Start() {
  // The meadow tune plays under the world from the first frame, as the player's switch allows.
  if (auto* sound = vtManager() ? vtManager()->soundManager.Get() : nullptr) sound->PlayMusic("Meadow", MUSIC_VOLUME);
  Reset();
  game()->SetState(States::Playing);
}

void Game::SetState(States value) {
  // Setting the same state again does nothing, so a game is not reported twice and the level is
  // not raised twice.
  if (value == _state) return;
  _state = value;
  // Listeners already read the new state here, but the old menu is still up.
  onStateChange.Invoke(value);
  switch (value) {
    case States::Home:
      HideAllMenus();
      menuHome->Display();
      Reset();
      break;
    case States::Playing:
      vtManager()->OnGameStarted(dataManager()->GetLevel());
      HideAllMenus();
      menuGame->Display();
      break;
    case States::Lose:
      vtManager()->OnGameFinished(false, 0.0f);
      HideAllMenus();
      menuLose->Display();
      break;
    case States::Win:
      resourcesManager()->mapLast = nullptr;
      vtManager()->OnGameFinished(true, 0.0f);
      // Raised after the win is reported; the next Playing state then reports its start with the
      // new level.
      dataManager()->NextLevel();
      HideAllMenus();
      menuWin->Display();
      break;
    default: break;
  }
}

void Game::Reset() {
  // A map of the chain is the live world the player comes back to; only a stray one goes.
  LevelLoader* loader = LevelLoader::Current();
  if (map && !(loader && loader->Holds(map.Get()))) engine::Destroy(map->gameObject());
}

// Hides all five screens whatever the state, the shop included, because the shop is toggled
// without a state of its own. Each reference must be set.
void Game::HideAllMenus() {
  menuHome->Hide();
  menuGame->Hide();
  menuLose->Hide();
  menuWin->Hide();
  menuShop->Hide();
}

void Game::Win() {
  // Counts only during play, so a win that comes after a loss is ignored, and the other way round.
  if (game()->state() == States::Playing) game()->SetState(States::Win);
}

void Game::Lose() {
  if (game()->state() == States::Playing) game()->SetState(States::Lose);
}

void Game::NextLevel() {
  vtManager()->OnGameFinished(true, 0.0f);
  dataManager()->NextLevel();
  // The order matters: the level number is raised before the new start is reported with it, and
  // the loader moves to the next map before OnNextLevel, so listeners find the new map in place.
  // The save is asked for last, when both have changed.
  if (LevelLoader* loader = LevelLoader::Current()) loader->NextLevel();
  vtManager()->OnGameStarted(dataManager()->GetLevel());
  OnNextLevel.Raise();
  GameSaver::SaveSoon();
}

// These three ask the test manager anew on each call and keep no copy of the answer.
bool Game::ABminimapEntire() const { return vtManager()->abTestingManager->IsPlayerSample("minimap-all-levels"); }
bool Game::ABbeaversHeal() const { return vtManager()->abTestingManager->IsPlayerSample("beavers-healing"); }
bool Game::ABnoRespawnFix() const { return vtManager()->abTestingManager->IsPlayerSample("no-respawn-fix"); }

}  // namespace Vantor
