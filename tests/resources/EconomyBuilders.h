#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/construction/Construction.h"
#include "src/construction/ConstructionFree.h"
#include "src/construction/StackDatas.h"
#include "src/resources/Inventory.h"
#include "src/resources/Pickup.h"

// Templates and objects of the economy built in code, for the tests of breaking, carrying and building.
namespace damworks_test::economy {

// A new object whose components get their creation step only after setup has run.
template <class F>
engine::GameObject* Build(const std::string& name, F&& setup, engine::Transform* parent = nullptr) {
  engine::World& world = engine::World::Current();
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
  return prefab;
}

// A token that does not hop unless told to.
inline std::shared_ptr<engine::Prefab> PickupTemplate(Vantor::ItemType type, float force = 0.0f) {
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
inline std::shared_ptr<engine::Prefab> CounterTemplate() {
  return Template("Counter", [](engine::GameObject& o) {
    engine::GameObject::CreateIn(*o.scene(), "Number", o.transform())->AddComponent<engine::Text>();
  });
}

// Every kind known to the inventory, with a counter and a flying token each.
inline void KnowAllKinds(Vantor::Inventory& inventory) {
  for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
    inventory._resources.push_back(
        {static_cast<Vantor::ItemType>(kind), CounterTemplate(), Template("Token", [](engine::GameObject&) {})});
  }
}

// The scene's table of looks for dam sites.
inline void AddStackDatas() {
  Build("StackDatas", [](engine::GameObject& o) {
    auto* table = o.AddComponent<Vantor::StackDatas>();
    for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind)
      table->_datas.push_back({static_cast<Vantor::ItemType>(kind)});
  });
}

// A build site on o: its zone, count text, circle, icon, resource point and a stack of layers
// (one child: a stack grown in height, of height 2).
template <class Site = Vantor::ConstructionFree>
Site* SetUpSite(engine::GameObject& o, Vantor::ItemType type, int required, int layers) {
  auto* zone = engine::GameObject::Create("Zone", o.transform());
  zone->SetTag("Construction");
  auto* volume = zone->AddComponent<engine::BoxCollider>();
  volume->SetTrigger(true);
  volume->SetSize({4, 2, 4});
  auto* ui = engine::GameObject::Create("UI", o.transform());
  auto* site = o.AddComponent<Site>();
  site->_itemType = type;
  site->_requiredResources = required;
  site->_resourcesText = engine::GameObject::Create("Count", ui->transform())->template AddComponent<engine::Text>();
  site->_circleZone = engine::GameObject::Create("Circle", ui->transform())->template AddComponent<engine::Image>();
  site->_resourceImage = engine::GameObject::Create("Icon", ui->transform())->template AddComponent<engine::Image>();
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
  return site;
}

template <class Site = Vantor::ConstructionFree>
Site* AddSite(const std::string& name, Vantor::ItemType type, int required, int layers,
              engine::Vector3 at = {10, 0, 10}, engine::Transform* parent = nullptr) {
  Site* site = nullptr;
  Build(
      name,
      [&](engine::GameObject& o) {
        o.transform()->SetLocalPosition(at);
        site = SetUpSite<Site>(o, type, required, layers);
      },
      parent);
  return site;
}

}  // namespace damworks_test::economy
