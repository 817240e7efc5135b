/*
 * Prepares the shared scene for tests of carried resources and building sites. SetUp first clears
 * the saved data, then starts the base scene, adds the physics and tween systems, and runs one
 * frame before it builds the floor and the effect spawner. Tests then create objects through Build
 * and AddSite and move game time on with Run.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TweenSystem.h"
#include "src/core/GameSaver.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tests/resources/EconomyBuilders.h"
#include "tests/spine/GameFixture.h"

namespace damworks_test {

// The start scene with physics and tweens, a floor, the effect spawner and the table of looks.
class EconomyTest : public GameTest {
 protected:
  void SetUp() override {
    Vantor::GameSaver::data = Vantor::GameData{};  // the carried stack restores from it
    GameTest::SetUp();
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->Frame(0.02f);  // the game starts playing
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, so its top face lies at height 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    economy::Build("TemporaryInstantiate",
                   [](engine::GameObject& o) { o.AddComponent<Vantor::TemporaryInstantiate>(); });
    economy::AddStackDatas();
  }

  template <class F>
  engine::GameObject* Build(const std::string& name, F&& setup, engine::Transform* parent = nullptr) {
    return economy::Build(name, std::forward<F>(setup), parent);
  }
  template <class Site = Vantor::ConstructionFree>
  Site* AddSite(const std::string& name, Vantor::ItemType type, int required, int layers,
                engine::Vector3 at = {10, 0, 10}, engine::Transform* parent = nullptr) {
    return economy::AddSite<Site>(name, type, required, layers, at, parent);
  }

  // Walks the active scene root by root, so it also finds tokens nested under other objects.
  std::vector<Vantor::Pickup*> LivePickups() const {
    std::vector<Vantor::Pickup*> out;
    engine::Scene& scene = engine->world().ActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren<Vantor::Pickup>(out);
    // A token marked as destroyed can still hang in the scene until its frame ends, so it is
    // filtered out here.
    std::erase_if(out, [](Vantor::Pickup* p) { return p->IsDestroyed(); });
    return out;
  }

  // Frames of 0.02 s for that many seconds of game time.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
};

}  // namespace damworks_test
