#pragma once

#include <memory>

#include "engine/input/GestureSystem.h"
#include "engine/input/InputSystem.h"
#include "src/core/GameSaver.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Inventory.h"
#include "tests/player/BeaverFixture.h"
#include "tests/resources/EconomyBuilders.h"

namespace damworks_test {

// The beaver of the player tests, its breaking tool given a break point in front of the mouth and
// its carried stack every kind's counter and token, plus the scene's table of looks.
class BeaverEconomyTest : public BeaverTest {
 protected:
  void SetUp() override {
    Vantor::GameSaver::data = Vantor::GameData{};  // the carried stack restores from it
    BeaverTest::SetUp();
  }

  // The player fixture's tool and stack, with a mouth in front and every kind's looks.
  void Dress() override {
    engine::GameObject* mouth = engine::GameObject::Create("BreakPoint", beaver->transform());
    mouth->transform()->SetLocalPosition({0, 0, 1});
    breaker->_breakPoint = mouth->transform();
    inventory->_backpackPivot->SetLocalPosition({0, 1, -0.6f});
    economy::KnowAllKinds(*inventory);
    economy::AddStackDatas();
  }

  // Frames of 0.02 s for that many seconds of game time.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Puts the beaver somewhere at once, body and transform.
  void Place(engine::Vector3 at) {
    body->MovePosition(at);
    beaver->transform()->SetPosition(at);
  }
};

}  // namespace damworks_test
