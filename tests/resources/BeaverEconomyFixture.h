#pragma once

#include <memory>

#include "engine/input/GestureSystem.h"
#include "engine/input/InputSystem.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Inventory.h"
#include "tests/player/BeaverFixture.h"
#include "tests/resources/EconomyBuilders.h"

namespace damworks_test {

// The beaver of the player tests with its breaking tool (all kinds listed at ×1, break point in
// front of the mouth) and its carried stack, plus the scene's table of looks.
class BeaverEconomyTest : public BeaverTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Vantor::PlayerDatas::ResetInstance();
    Vantor::TemporaryInstantiate::ResetInstance();
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->AddSystem(std::make_unique<engine::InputSystem>());
    engine->AddSystem(std::make_unique<engine::GestureSystem>());
    engine::World& world = engine->world();
    world.Suspend();
    BuildScene();
    engine::GameObject* mouth = engine::GameObject::Create("BreakPoint", beaver->transform());
    mouth->transform()->SetLocalPosition({0, 0, 1});
    breaker = beaver->AddComponent<Vantor::BreakBehaviour>();
    breaker->_breakPoint = mouth->transform();
    for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) breaker->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
    engine::GameObject* pivot = engine::GameObject::Create("Backpack", beaver->transform());
    pivot->transform()->SetLocalPosition({0, 1, -0.6f});
    inventory = beaver->AddComponent<Vantor::Inventory>();
    inventory->_backpackPivot = pivot->transform();
    economy::KnowAllKinds(*inventory);
    economy::AddStackDatas();
    world.Resume(world.ActiveScene());
    engine->Frame(0.02f);
  }

  // Frames of 0.02 s for that many seconds of game time.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Puts the beaver somewhere at once, body and transform.
  void Place(engine::Vector3 at) {
    body->MovePosition(at);
    beaver->transform()->SetPosition(at);
  }

  Vantor::BreakBehaviour* breaker = nullptr;
  Vantor::Inventory* inventory = nullptr;
};

}  // namespace damworks_test
