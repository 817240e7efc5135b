/*
 * Gives the physics tests an engine with a physics world, quick ways to drop boxes and balls into
 * it, and a component that logs contacts. A test places objects with the static helpers, advances
 * time through the step helper at 0.02 seconds a frame, then queries the world or reads the log.
 * Balls carry a rigidbody and so can move; boxes get a collider alone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace physics_test {

using namespace engine;

// Records every contact callback its object receives, in order.
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  // Copies of the collisions themselves, so a test can look at the contact data after the callback
  // has returned.
  std::vector<Collision> enters;
  int triggerEnters = 0, triggerExits = 0, collisionEnters = 0, collisionExits = 0;

  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    lines.push_back("trigger enter " + other.name());
  }
  void OnTriggerExit(Collider& other) override {
    ++triggerExits;
    lines.push_back("trigger exit " + other.name());
  }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    enters.push_back(c);
    lines.push_back("collision enter " + c.collider->name());
  }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExits;
    lines.push_back("collision exit " + c.collider->name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after engine because members initialise in declaration order and this initialiser
  // calls into it. The engine takes ownership, so this pointer is for access alone.
  PhysicsWorld* physics = engine.AddSystem(std::make_unique<PhysicsWorld>());

  // One physics step per frame.
  void Steps(int n) { engine.StepFrames(n, 0.02f); }

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  static GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f, float mass = 1.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
  }
  // A 40 × 1 × 40 floor whose top is at y = 0.
  static GameObject* Ground(int layer = 0) { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, layer); }
};

}  // namespace physics_test
