/*
 * Checks how Instantiate treats references, placement and activity when it copies an object
 * hierarchy. The first test builds a two-object template in a scene that does not run, copies it
 * twice through one of its components and follows the links held by the copies. Pointer carries
 * the links and Target counts what arrives, so a wrong link shows up as a wrong number. The second
 * test copies an inactive object and wakes only the copy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/PersistentEvent.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class Target : public Component {
 public:
  int value = 0;
  int awakes = 0;
  void Hit(int by) { value += by; }

 protected:
  void Awake() override { ++awakes; }
};

class Pointer : public Component {
 public:
  Ref<Target> target;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> parts;
  PersistentEvent<int> onHit;
  Event<> plain;
};

}  // namespace

TEST(Instantiate, ReferencesInsideTheCopyPointIntoTheCopy) {
  Engine engine;
  Scene templates("templates", false);
  GameObject* outside = GameObject::Create("outside");
  GameObject* prefab = GameObject::CreateIn(templates, "prefab");
  GameObject* part = GameObject::CreateIn(templates, "part", prefab->transform());
  Target* target = part->AddComponent<Target>();
  Pointer* pointer = prefab->AddComponent<Pointer>();
  pointer->target = target;
  pointer->outside = outside;
  pointer->parts = {prefab->transform(), part->transform()};
  pointer->onHit.AddPersistentListener(target, "Hit", [](Component& c, int by) { static_cast<Target&>(c).Hit(by); });
  pointer->plain.Subscribe([] {});
  EXPECT_EQ(target->awakes, 0);  // templates never run

  // Passing a component copies the whole object it sits on, children included, and returns the
  // matching component of the copy.
  Pointer* first = Instantiate(*pointer, Vector3{1, 2, 3}, Quaternion::Identity());
  Pointer* second = Instantiate(*pointer);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (Pointer* copy : {first, second}) {
    ASSERT_TRUE(copy->target);
    EXPECT_NE(copy->target.Get(), target);
    EXPECT_EQ(copy->target->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->target->awakes, 1);
    EXPECT_EQ(copy->outside.Get(), outside);  // outside the copy: unchanged
    EXPECT_EQ(copy->parts[0].Get(), copy->transform());
    EXPECT_EQ(copy->parts[1].Get(), copy->target->transform());
    // A listener added with Subscribe stays behind, while the persistent one on onHit is carried
    // over and retargeted.
    EXPECT_EQ(copy->plain.Count(), 0);
    // If the copied listener still led to the template's Target, the two rounds of this loop would
    // leave 10 there instead of the 0 checked below.
    copy->onHit.Invoke(5);
    EXPECT_EQ(copy->target->value, 5);
  }
  EXPECT_NE(first->target.Get(), second->target.Get());
  EXPECT_EQ(target->value, 0);
  EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 3}));
  // The copy lands in the active scene although its original lives in templates, which is why its
  // Awake ran.
  EXPECT_EQ(first->gameObject()->scene(), &engine.world().ActiveScene());
}

TEST(Instantiate, CopyOfInactiveObjectStaysAsleep) {
  Engine engine;
  GameObject* original = GameObject::Create("original");
  original->SetActive(false);
  Target* t = original->AddComponent<Target>();
  GameObject* copy = Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Target>()->awakes, 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Target>()->awakes, 1);
  EXPECT_EQ(t->awakes, 0);
}
