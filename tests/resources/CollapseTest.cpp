/*
 * Tests what a broken tree shows while it goes down, once for each collapse style. The beaver
 * gnaws a planted tree until it breaks; collider, model and pickups must then have changed at
 * once, while a separate copy of the model plays the collapse beside them. The copy is followed
 * through its motion until it is gone, and the tree must still grow back on time. All waits after
 * the break are reckoned from the moment it broke, so time spent watching the collapse is not
 * added to the regrowth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "src/resources/Breakable.h"
#include "src/resources/Collapse.h"
#include "src/resources/Pickup.h"
#include "tests/resources/BeaverEconomyFixture.h"

using namespace Vantor;
using damworks_test::BeaverEconomyTest;
namespace economy = damworks_test::economy;

namespace {

struct CollapseCase {
  const char* name;
  CollapseStyle style;
};

class CollapseTest : public BeaverEconomyTest, public ::testing::WithParamInterface<CollapseCase> {
 protected:
  // A tree in front of the beaver's mouth, under a holder as on a map: a model whose crown stands
  // 3 units up, and a stump beside the model.
  Breakable* Plant(CollapseStyle style) {
    // The pickups and the collapsing copy are looked for under this holder, so the tree has to be
    // its child.
    holder = economy::Build("Breakables", [](engine::GameObject&) {})->transform();
    const engine::Vector3 at = beaver->transform()->position() + engine::Vector3{0, -0.5f, 1.2f};
    auto token = economy::PickupTemplate(ItemType::Wood, 5.0f);
    return economy::Build(
               "Tree",
               [&](engine::GameObject& o) {
                 o.SetTag("Breakable");
                 o.transform()->SetPosition(at);
                 o.AddComponent<engine::BoxCollider>()->SetSize({0.9f, 3.0f, 0.9f});
                 // The order of creation matters: the test finds Model and Stump as children 0 and
                 // 1 of the tree, and Crown and Mark as children 0 and 1 of the model and of its
                 // copy.
                 engine::GameObject* model = engine::GameObject::Create("Model", o.transform());
                 engine::GameObject* crown = engine::GameObject::Create("Crown", model->transform());
                 crown->transform()->SetLocalPosition({0, 3, 0});
                 crown->AddComponent<engine::MeshRenderer>();
                 engine::GameObject::Create("Mark", model->transform());  // an attention ring on the ground
                 engine::GameObject::Create("Stump", o.transform());
                 auto* b = o.AddComponent<Breakable>();
                 b->_health = 3;
                 b->_pickupCount = 3;
                 b->_pickup = token;
                 b->_collapse = style;
               },
               holder)
        ->GetComponent<Breakable>();
  }

  engine::Transform* Collapsing() const {
    for (int i = 0; i < holder->childCount(); ++i) {
      engine::Transform* child = holder->GetChild(i);
      // A copy marked as destroyed counts as gone even if it is still listed among the children.
      if (child->gameObject()->name() == "ModelCollapsing" && !child->gameObject()->IsDestroyed()) return child;
    }
    return nullptr;
  }

  int Pickups() const {
    std::vector<Pickup*> out;
    holder->GetComponentsInChildren<Pickup>(out);
    return static_cast<int>(out.size());
  }

  engine::Transform* holder = nullptr;
};

TEST_P(CollapseTest, TheBreakIsWholeAtOnceTheModelGoesInItsTimeAndItGrowsBackOnTime) {
  const CollapseCase& c = GetParam();
  Breakable* tree = Plant(c.style);
  // The beaver does the breaking itself. The limit of 200 frames (4 s) keeps a tree that never
  // breaks from hanging the test.
  for (int i = 0; i < 200 && !tree->IsDead(); ++i) engine->Frame(0.02f);
  ASSERT_TRUE(tree->IsDead());
  const double brokeAt = engine::Time::GameTimeDouble();
  // What the break does is not held back by what it shows.
  EXPECT_FALSE(tree->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(tree->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(Pickups(), 3);
  engine::GameObject* stump = tree->transform()->GetChild(1)->gameObject();

  engine::Transform* copy = Collapsing();
  // Vanish makes no copy, so for it only the immediate effects and the regrowth are checked.
  if (c.style == CollapseStyle::Vanish) {
    EXPECT_EQ(copy, nullptr);
  } else {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(copy->GetChild(1)->gameObject()->activeSelf()) << "a mark without a mesh went down with the model";
    const engine::Vector3 base = tree->transform()->position();
    engine::Vector3 away = base - beaver->transform()->position();
    // Flattened and normalized, so that the dot product below measures distance along the ground.
    away.y = 0;
    away.Normalize();
    if (c.style == CollapseStyle::Fall) {
      // It tips ever faster: the crown drops less in the first half of the topple than in the second.
      engine::Transform* crown = copy->GetChild(0);
      const float upright = crown->position().y;
      // The crown is read until 0.36 + 0.36 + 0.5 = 1.22 s after the break, so the copy must
      // outlive that or the pointer dangles.
      Run(0.36f);
      const float half = crown->position().y;
      Run(0.36f);
      const float down = crown->position().y;
      EXPECT_LT(upright - half, half - down);
      Run(0.5f);  // it has bounced and lies still
      EXPECT_LT(crown->position().y - base.y, 0.8f) << "lying on the ground";
      // The crown stood 3 units up, so a trunk lying flat puts it nearly 3 units out, on the side
      // away from the beaver.
      EXPECT_GT(engine::Vector3::Dot(crown->position() - base, away), 2.5f) << "fallen away from the beaver";
    } else {
      // At 60% of its time the model has lost over half its height but still has some width, so it
      // sinks rather than just shrinking to nothing.
      Run(Collapse::Seconds(c.style) * 0.6f);
      EXPECT_LT(copy->localScale().y, 0.5f) << "slumping";
      EXPECT_GT(copy->localScale().x, 0.2f);
    }
    EXPECT_TRUE(stump->activeInHierarchy());
    // Runs only what is left of the collapse plus 0.1 s. Crumble has used 60% by now, so about 40%
    // plus 0.1 s remains.
    Run(Collapse::Seconds(c.style) + 0.1f - static_cast<float>(engine::Time::GameTimeDouble() - brokeAt));
    EXPECT_EQ(Collapsing(), nullptr);
  }
  EXPECT_TRUE(stump->activeInHierarchy());

  // Regrowth counts 60 s from the break and not from the end of the collapse: dead at 59.9 s,
  // alive at 60.1 s, whatever the style.
  Run(59.9f - static_cast<float>(engine::Time::GameTimeDouble() - brokeAt));
  EXPECT_TRUE(tree->IsDead());
  Run(0.2f);
  EXPECT_FALSE(tree->IsDead());
  EXPECT_TRUE(tree->transform()->GetChild(0)->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Breakable, CollapseTest,
                         ::testing::Values(CollapseCase{"Fall", CollapseStyle::Fall},
                                           CollapseCase{"Crumble", CollapseStyle::Crumble},
                                           CollapseCase{"Vanish", CollapseStyle::Vanish}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
