#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "src/ui/AutoTrigger.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using namespace engine;

class AutoTriggerTest : public physics_test::PhysicsTest {
 protected:
  // A ball on the given layer rolled through a zone, at row z, that listens for layer 9 only.
  std::vector<std::string>& RollThrough(int layer, float z) {
    std::vector<std::string>& log = heard.emplace_back();
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, 0, z});
    zone->AddComponent<BoxCollider>()->SetTrigger(true);
    zone->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* trigger = zone->AddComponent<Vantor::AutoTrigger>();
    trigger->_mask = 1u << 9;
    trigger->OnEnter.Subscribe([&log](GameObject* o) { log.push_back("enter " + o->name()); });
    trigger->OnExit.Subscribe([&log](GameObject* o) { log.push_back("exit " + o->name()); });
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(layer);
    ball->transform()->SetPosition({-4, 0, z});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({5, 0, 0});
    Steps(80);  // through the zone and out
    return log;
  }

  std::deque<std::vector<std::string>> heard;  // stable addresses for the listeners
};

TEST_F(AutoTriggerTest, HearsOnlyTheLayersOfItsMask) {
  EXPECT_EQ(RollThrough(9, 0.0f), (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_TRUE(RollThrough(0, 10.0f).empty());
  // Layers wrap at 32.
  EXPECT_TRUE(Vantor::AutoTrigger::Contains(1u << 9, 41));
  EXPECT_FALSE(Vantor::AutoTrigger::Contains(1u << 9, 8));
}

}  // namespace
