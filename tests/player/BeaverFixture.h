/*
 * Builds a playable scene around one beaver and keeps pointers to its parts, so tests can set
 * fields, step time and read results directly. Setup adds the engine systems, suspends the world,
 * creates and wires the objects, lets derived fixtures add theirs, then resumes and runs one
 * frame. Fields are filled in by hand while the world is suspended, so components find their
 * references in place when they start. After that, tests advance time in frames of 0.02 seconds or
 * by game seconds.
 */
#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "src/creatures/Health.h"
#include "src/creatures/PlayerAnimal.h"
#include "src/creatures/SwimBehaviour.h"
#include "src/player/Cam.h"
#include "src/player/Character.h"
#include "src/player/IdleController.h"
#include "src/player/Player.h"
#include "src/player/PlayerDatas.h"
#include "src/player/PowerHeld.h"
#include "src/player/SkinController.h"
#include "src/player/UiJoystick.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Inventory.h"
#include "src/ui/TemporaryInstantiate.h"
#include "tests/spine/GameFixture.h"

namespace damworks_test {

// The start scene plus the beaver on a flat ground, its camera rig, the joystick in the HUD, the
// level table and the effect spawner, with physics, tweens and input running.
class BeaverTest : public GameTest {
 protected:
  static constexpr int GROUND_LAYER = 14;

  void SetUp() override {
    // Has to come before the base setup, which starts the game with this config. A fixture that
    // wants the sample must therefore set gradualHeal before SetUp runs, for example in its
    // constructor.
    if (gradualHeal) {
      config.ABSamples = {"beavers-healing"};
      config.ABForcedSample = "beavers-healing";
    }
    GameTest::SetUp();
    // Both are singletons that could otherwise carry over from an earlier test; BuildScene creates
    // new ones.
    Vantor::PlayerDatas::ResetInstance();
    Vantor::TemporaryInstantiate::ResetInstance();
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
    engine->AddSystem(std::make_unique<engine::InputSystem>());
    engine->AddSystem(std::make_unique<engine::GestureSystem>());
    engine::World& world = engine->world();
    // While suspended, objects can be created with fields still unset. Resuming before BuildScene
    // and Dress are done would start components with null references.
    world.Suspend();
    BuildScene();
    Dress();
    world.Resume(world.ActiveScene());
    engine->Frame(0.02f);  // starts: the game enters Playing, the player applies its level
  }

  // Fixtures built on this one add to the scene here, before it comes alive.
  virtual void Dress() {}

  void BuildScene() {
    using engine::GameObject;
    datas = GameObject::Create("PlayerDatas")->AddComponent<Vantor::PlayerDatas>();
    // Three consecutive levels, written straight into the table before anything reads it.
    datas->_datas = {{1, 9.0f, 0.5f, "0.50s", Vantor::ItemType::Wood, 1},
                     {2, 9.5f, 0.45f, "0.45s", Vantor::ItemType::Wood, 2},
                     {3, 10.0f, 0.42f, "0.42s", Vantor::ItemType::Stone, 2}};
    GameObject::Create("Effects")->AddComponent<Vantor::TemporaryInstantiate>();

    // The joystick is wired by hand: it needs both images, and the HUD needs the joystick.
    GameObject* stick = GameObject::Create("Joystick", hud->transform());
    joystick = stick->AddComponent<Vantor::UiJoystick>();
    joystick->iBg = GameObject::Create("Bg", stick->transform())->AddComponent<engine::Image>();
    joystick->iPoint = GameObject::Create("Point", stick->transform())->AddComponent<engine::Image>();
    hud->uiJoystick = joystick;

    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(GROUND_LAYER);
    ground->SetTag("Grass");
    // Half the thickness below zero puts the walking surface at y = 0, and the slab reaches 100
    // units each way.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

    // The rig comes before the beaver: the beaver's creation puts the rig behind it.
    GameObject* rig = GameObject::Create("CamRig");
    // With the beaver at (0, 1, 0) this gives an offset of (0, 11, -10), which the camera tests
    // rely on.
    rig->transform()->SetPosition({0.0f, 12.0f, -10.0f});
    cam = rig->AddComponent<Vantor::Cam>();
    GameObject* view = GameObject::Create("Camera", rig->transform());
    // The tilt sits on the child, so the rig itself starts unrotated and the two can turn
    // independently.
    view->transform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    cam->vtCamera = view->AddComponent<engine::Camera>();
    cam->worldCamera = cam->vtCamera;

    beaver = GameObject::Create("Beaver");
    beaver->SetTag("Player");
    beaver->SetLayer(engine::LayerMask::NameToLayer("Player"));
    beaver->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    body = beaver->AddComponent<engine::Rigidbody>();
    // Stops contacts from tipping the beaver over; turning is left to code.
    body->SetConstraints(engine::FREEZE_ROTATION);
    auto* capsule = beaver->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    health = beaver->AddComponent<Vantor::Health>();
    animal = beaver->AddComponent<Vantor::PlayerAnimal>();
    animal->_respawn = false;
    swim = beaver->AddComponent<Vantor::SwimBehaviour>();
    breaker = beaver->AddComponent<Vantor::BreakBehaviour>();
    // One entry per item type, each with the value 1. The cast relies on the types being numbered
    // from 0 without gaps.
    for (int kind = 0; kind < Vantor::ITEM_TYPE_COUNT; ++kind) {
      breaker->_breakItems.push_back({static_cast<Vantor::ItemType>(kind), 1});
    }
    inventory = beaver->AddComponent<Vantor::Inventory>();
    inventory->_backpackPivot = GameObject::Create("Backpack", beaver->transform())->transform();
    controller = beaver->AddComponent<Vantor::IdleController>();
    character = beaver->AddComponent<Vantor::Character>();
    // The visible part is a child of its own, so it can be moved or animated without moving the
    // body and its collider.
    model = GameObject::Create("Model", beaver->transform());
    animator = model->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Creature());
    skins = model->AddComponent<Vantor::SkinController>();
    swim->_render = model->transform();
    // Set here because the rig was made before the character existed.
    cam->chara = character;

    // The Player component lives on a separate object. The beaver is the one that carries the
    // "Player" tag and layer.
    player = GameObject::Create("Player")->AddComponent<Vantor::Player>();
  }

  // A skin object under the model, hidden until its level or power shows it.
  engine::GameObject* AddSkin(const char* name) {
    engine::GameObject* skin = engine::GameObject::Create(name, model->transform());
    skin->SetActive(false);
    return skin;
  }
  Vantor::PowerHeld* AddPowerSkin(const char* name, Vantor::PowerType power, bool extra) {
    // The component sits on an object that is already inactive, so its power is given directly
    // here.
    auto* held = AddSkin(name)->AddComponent<Vantor::PowerHeld>();
    held->Set(power, extra);
    return held;
  }

  // Another creature: a body, a collider, hit points and the animal identity.
  Vantor::PlayerAnimal* AddCreature(const char* name, engine::Vector3 at, bool isEnemy, float hitPoints = 10.0f) {
    // Suspended so that the hit points and the enemy flag are set before the components start.
    // Only the new object is resumed, since the rest of the scene is already running.
    engine::World& world = engine->world();
    world.Suspend();
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<Vantor::Health>()->_health = hitPoints;
    auto* creature = go->AddComponent<Vantor::PlayerAnimal>();
    creature->_isEnemy = isEnemy;
    world.Resume(go);
    return creature;
  }

  // Leaves out the vertical part, so falling or bobbing does not disturb checks on walking speed.
  engine::Vector3 HorizontalVelocity() const {
    const engine::Vector3 v = body->velocity();
    return {v.x, 0.0f, v.z};
  }

  // 50 frames make one second: Step(50) advances 50 * 0.02 = 1 s.
  void Step(int frames = 1) { engine->StepFrames(frames, 0.02f); }
  void Seconds(float s) { engine->RunForGameSeconds(s, 0.02f); }

  // Read once, during setup; changing it inside a test body has no effect.
  bool gradualHeal = false;
  // Plain pointers into the engine's scene, null until BuildScene has run. The fixture does not
  // own what they point to, so a test that destroys one of these objects must not use its pointer
  // afterwards.
  Vantor::PlayerDatas* datas = nullptr;
  Vantor::UiJoystick* joystick = nullptr;
  Vantor::Cam* cam = nullptr;
  engine::GameObject* beaver = nullptr;
  engine::GameObject* model = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  Vantor::Health* health = nullptr;
  Vantor::PlayerAnimal* animal = nullptr;
  Vantor::SwimBehaviour* swim = nullptr;
  Vantor::BreakBehaviour* breaker = nullptr;
  Vantor::Inventory* inventory = nullptr;
  Vantor::IdleController* controller = nullptr;
  Vantor::Character* character = nullptr;
  Vantor::SkinController* skins = nullptr;
  Vantor::Player* player = nullptr;
};

}  // namespace damworks_test
