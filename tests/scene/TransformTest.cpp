/*
 * Checks how Transform converts between local and world space, and what reparenting and turning do
 * to a placement. Parents are turned by 90 degrees about the vertical axis, so the expected values
 * are whole numbers that can be worked out by hand. ExpectNear compares by component, because
 * rotations in floats do not land exactly on them.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPlacementThroughTheHierarchy) {
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("child", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  // The parent scales (0,0,1) to (0,0,2), its quarter turn swings that to (2,0,0), and its
  // position adds 10, which gives (12,0,0).
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), Vector3::Right());
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Directions are rotated but not scaled or moved: despite the scale of 2 the result has length
  // 1.
  ExpectNear(parent->TransformDirection(Vector3::Forward()), Vector3::Right());
  ExpectNear(parent->InverseTransformDirection(Vector3::Right()), Vector3::Forward());

  child->SetPosition({10, 4, 0});
  // The offset from the parent is (0,4,0). The turn leaves the vertical axis alone and the scale
  // halves it to (0,2,0).
  ExpectNear(child->localPosition(), {0, 2, 0});
  parent->SetPosition({0, 0, 0});  // children follow
  ExpectNear(child->position(), {0, 4, 0});
}

TEST(Transform, SetParentKeepsOrResetsWorldPlacement) {
  Engine engine;
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({5, 0, 0});
  a->SetRotation(Quaternion::Euler(0, 90, 0));
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({1, 1, 1});
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 1, 1});
  b->SetParent(nullptr, true);
  ExpectNear(b->position(), {1, 1, 1});
  b->SetLocalPosition({0, 0, 1});
  b->SetParent(a, false);
  ExpectNear(b->localPosition(), {0, 0, 1});
  // With false the local position is kept, so the world position changes: a's turn makes (0,0,1)
  // into (1,0,0), and adding (5,0,0) gives (6,0,0).
  ExpectNear(b->position(), {6, 0, 0});
  EXPECT_EQ(a->Find("b"), b);
  EXPECT_EQ(b->GetSiblingIndex(), 0);
}

TEST(Transform, LookAtAndEulerAngles) {
  Engine engine;
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{0, 0, -5});
  ExpectNear(t->eulerAngles(), {0, 180, 0});
  t->SetEulerAngles({0, 270, 0});
  ExpectNear(t->forward(), Vector3::Left());
  t->Rotate({0, 90, 0});
  // 270 plus 90 degrees is a full turn, so the object faces forward again.
  ExpectNear(t->forward(), Vector3::Forward());
}
