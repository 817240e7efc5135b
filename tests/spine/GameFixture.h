/*
 * Builds a small playable start scene on top of the kit fixture, so tests can drive the game
 * without scene assets. SetUp first launches the engine and kit managers, then fills the "Start"
 * scene inside the load callback: components are created first and then wired into the game's own
 * fields. The scene owns the objects; the pointers kept here are plain references that dangle once
 * another scene replaces this one or the engine is relaunched.
 */
#pragma once

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/game/Game.h"
#include "src/game/MenuGame.h"
#include "src/game/MenuHome.h"
#include "src/game/MenuLose.h"
#include "src/game/MenuWin.h"
#include "src/levels/MenumapScript.h"
#include "src/levels/ResourcesManager.h"
#include "src/shop/MenuShop.h"
#include "tests/spine/KitFixture.h"

namespace damworks_test {

// The start scene built in code: the game, its stores, the four menus, the shop and world map.
class GameTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine->world().LoadScene("Start", [this](engine::Scene& scene) {
      engine::GameObject* root = engine::GameObject::CreateIn(scene, "Game");
      game = root->AddComponent<Vantor::Game>();
      data = engine::GameObject::CreateIn(scene, "DataManager")->AddComponent<Vantor::DataManager>();
      resources = engine::GameObject::CreateIn(scene, "ResourcesManager")->AddComponent<Vantor::ResourcesManager>();
      engine::GameObject* canvas = engine::GameObject::CreateIn(scene, "Canvas");
      home = Menu<Vantor::MenuHome>(canvas, "MenuHome");
      home->bPlay = AddButton(home, "Play");
      lose = Menu<Vantor::MenuLose>(canvas, "MenuLose");
      lose->bRetry = AddButton(lose, "Retry");
      win = Menu<Vantor::MenuWin>(canvas, "MenuWin");
      win->bNext = AddButton(win, "Next");
      hud = Menu<Vantor::MenuGame>(canvas, "MenuGame");
      // The loop walks the addresses of the button fields, so each field receives its own button
      // although the objects share one name.
      for (auto* b : {&hud->bBack, &hud->bSetting, &hud->bShop, &hud->bFly, &hud->bRage, &hud->bQuake, &hud->bBarrage,
                      &hud->bOpenMap, &hud->bCloseMap, &hud->bClose2Map, &hud->bCloseMapAB, &hud->bClose2MapAB}) {
        *b = AddButton(hud, "Button");
      }
      // Must come after the loop, because the icon is parented to the barrage button created
      // there.
      engine::GameObject::Create("Icon", hud->bBarrage->transform())->AddComponent<engine::Image>();
      shop = Menu<Vantor::MenuShop>(canvas, "MenuShop");
      shop->gameObject()->SetActive(false);  // closed, as the start scene has it
      map = Menu<Vantor::MenumapScript>(canvas, "MenumapScript");
      hud->menuMap = map->gameObject();
      game->menuHome = home;
      game->menuGame = hud;
      game->menuLose = lose;
      game->menuWin = win;
      game->menuShop = shop;
      game->menumapScript = map;
      // Records state changes in order from here on; anything the game announced before this line
      // is not in the list.
      game->onStateChange.AddListener([this](Vantor::Game::States s) { changes.push_back(s); });
    });
  }

  // Creates a child of the canvas carrying one component; T decides which menu is returned.
  template <class T>
  T* Menu(engine::GameObject* canvas, const char* name) {
    return engine::GameObject::Create(name, canvas->transform())->AddComponent<T>();
  }

  engine::Button* AddButton(engine::Component* menu, const char* name) {
    return engine::GameObject::Create(name, menu->transform())->AddComponent<engine::Button>();
  }

  Vantor::Game* game = nullptr;
  Vantor::DataManager* data = nullptr;
  Vantor::ResourcesManager* resources = nullptr;
  Vantor::MenuHome* home = nullptr;
  Vantor::MenuLose* lose = nullptr;
  Vantor::MenuWin* win = nullptr;
  Vantor::MenuGame* hud = nullptr;
  Vantor::MenuShop* shop = nullptr;
  Vantor::MenumapScript* map = nullptr;
  std::vector<Vantor::Game::States> changes;
};

}  // namespace damworks_test
