#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/construction/Construction.h"
#include "src/construction/ConstructionFree.h"
#include "engine/scene/Instantiate.h"
#include "src/resources/Pickup.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tests/spine/GameFixture.h"

namespace damworks_test {

// The start scene with physics and tweens, a floor, the effect spawner, and builders for
// templates and objects whose fields are set before their creation step.
class EconomyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->Frame(0.02f);  // the game starts playing
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    Build("TemporaryInstantiate", [](engine::GameObject& o) { o.AddComponent<Vantor::TemporaryInstantiate>(); });
  }

  // A new object whose components get their creation step only after setup has run.
  template <class F>
  engine::GameObject* Build(const std::string& name, F&& setup, engine::Transform* parent = nullptr) {
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    setup(*object);
    world.Resume(object);
    return object;
  }

  // A template built in a scene that does not play.
  template <class F>
  std::shared_ptr<engine::Prefab> Template(const std::string& name, F&& setup) {
    auto prefab = std::make_shared<engine::Prefab>("Test/" + name);
    setup(*engine::GameObject::CreateIn(prefab->scene(), name));
    templates.push_back(prefab);
    return prefab;
  }

  // A token that does not hop unless told to.
  std::shared_ptr<engine::Prefab> PickupTemplate(Vantor::ItemType type, float force = 0.0f) {
    return Template("Pickup", [&](engine::GameObject& o) {
      o.SetTag("Pickup");
      o.AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
      o.AddComponent<engine::Rigidbody>();
      auto* p = o.AddComponent<Vantor::Pickup>();
      p->_prefab_inventory = type;
      p->_forcePower = force;
    });
  }

  // A counter model holding a text for the number.
  std::shared_ptr<engine::Prefab> CounterTemplate() {
    return Template("Counter", [](engine::GameObject& o) {
      engine::GameObject::CreateIn(*o.scene(), "Number", o.transform())->AddComponent<engine::Text>();
    });
  }

  // A build site with its zone, count text, circle, icon, resource point and a stack of layers
  // (one child: a stack grown in height, layers of height 2).
  template <class Site = Vantor::ConstructionFree>
  Site* AddSite(const std::string& name, Vantor::ItemType type, int required, int layers,
                engine::Vector3 at = {10, 0, 10}, engine::Transform* parent = nullptr) {
    return Build(
               name,
               [&](engine::GameObject& o) {
                 o.transform()->SetLocalPosition(at);
                 auto* zone = engine::GameObject::Create("Zone", o.transform());
                 zone->SetTag("Construction");
                 zone->AddComponent<engine::BoxCollider>()->SetTrigger(true);
                 auto* ui = engine::GameObject::Create("UI", o.transform());
                 auto* site = o.AddComponent<Site>();
                 site->_itemType = type;
                 site->_requiredResources = required;
                 site->_resourcesText = engine::GameObject::Create("Count", ui->transform())->AddComponent<engine::Text>();
                 site->_circleZone = engine::GameObject::Create("Circle", ui->transform())->AddComponent<engine::Image>();
                 site->_resourceImage = engine::GameObject::Create("Icon", ui->transform())->AddComponent<engine::Image>();
                 site->_resourcePoint = engine::GameObject::Create("ResourcePoint", o.transform())->transform();
                 auto* parentStack = engine::GameObject::Create("ParentStack", o.transform());
                 auto* stack = engine::GameObject::Create("Stack", parentStack->transform());
                 stack->transform()->SetLocalPosition({0, 1, 0});
                 for (int i = 0; i < layers; ++i) {
                   auto* layer = engine::GameObject::Create("Layer" + std::to_string(i), stack->transform());
                   layer->transform()->SetLocalScale({1, layers == 1 ? 2.0f : 1.0f, 1});
                 }
                 site->_parentStack = parentStack->transform();
                 if constexpr (std::is_same_v<Site, Vantor::ConstructionFree>) site->_stack.itemType = type;
               },
               parent)
        ->template GetComponent<Site>();
  }

  std::vector<Vantor::Pickup*> LivePickups() const {
    std::vector<Vantor::Pickup*> out;
    engine::Scene& scene = engine->world().ActiveScene();
    for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren<Vantor::Pickup>(out);
    std::erase_if(out, [](Vantor::Pickup* p) { return p->IsDestroyed(); });
    return out;
  }

  // Frames of 0.02 s for that many seconds of game time.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  std::vector<std::shared_ptr<engine::Prefab>> templates;
};

}  // namespace damworks_test
