/*
 * Tests of breaking things: how often a breaker hits, how many hits a target takes, what it throws
 * out, and how it recovers. The tests build their targets, and mostly a breaker, in code, then
 * advance game time and compare health, event times and spawned pickups. A breaker finds targets
 * within reach by itself as frames run, so the timing tests place the two close together and just
 * let time pass; the shock wave and regrowth tests call the damaging methods directly.
 * Subscriptions have to be in place before time runs, because intervals are measured from the
 * first recorded hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "src/resources/BreakBehaviour.h"
#include "src/resources/Breakable.h"
#include "tests/resources/EconomyFixture.h"

using namespace Vantor;
using damworks_test::EconomyTest;
namespace economy = damworks_test::economy;

namespace {

class BreakTest : public EconomyTest {
 protected:
  Breakable* AddBreakable(const char* name, engine::Vector3 at, float health, int pickups, ItemType type,
                          float scale = 1.0f) {
    // The throw force of 5 is the base that the force test expects to see multiplied.
    auto token = economy::PickupTemplate(type, 5.0f);
    return Build(name,
                 [&](engine::GameObject& o) {
                   o.SetTag("Breakable");
                   o.transform()->SetPosition(at);
                   o.transform()->SetLocalScale(engine::Vector3::One() * scale);
                   o.AddComponent<engine::BoxCollider>();
                   // Has to stay the first child: tests reach it as GetChild(0) to see whether it
                   // is hidden or rocking.
                   engine::GameObject::Create("Model", o.transform());
                   auto* b = o.AddComponent<Breakable>();
                   b->_health = health;
                   b->_pickupCount = pickups;
                   b->_pickup = token;
                 })
        ->GetComponent<Breakable>();
  }

  // The items are moved out inside the setup callback, so that callback may run just once per
  // call.
  BreakBehaviour* AddBreaker(engine::Vector3 at, std::vector<BreakItem> items = {}) {
    return Build("Breaker",
                 [&](engine::GameObject& o) {
                   o.transform()->SetPosition(at);
                   o.AddComponent<BreakBehaviour>()->_breakItems = std::move(items);
                 })
        ->GetComponent<BreakBehaviour>();
  }

  // Game times of every hit and of the hit that broke something, over the given seconds.
  void Record(BreakBehaviour& breaker, float seconds) {
    // Subscribes before running, so the first hit is caught. The handlers are not removed, so a
    // second call for the same breaker would log its hits twice.
    breaker.OnBreak.Subscribe([this] { hits.push_back(engine::Time::GameTimeDouble()); });
    breaker.OnBreakComplete.Subscribe([this] { breaks.push_back(engine::Time::GameTimeDouble()); });
    Run(seconds);
  }

  // Game times in seconds. The hit that breaks something appears in both lists.
  std::vector<double> hits, breaks;
};

struct BreakCase {
  const char* name;
  bool rage;
  // Counted from one and including the breaking hit, so its time is at hits[hitsToBreak - 1].
  size_t hitsToBreak;
  double secondsFromFirstHit;
};

class BreakTiming : public BreakTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTiming, TreeBreaksOnTheExpectedHitAfterTheExpectedTime) {
  const BreakCase& c = GetParam();
  Breakable* tree = AddBreakable("Tree", {0, 0.5f, 0}, 3, 3, ItemType::Wood);
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0.6f});
  if (c.rage) beaver->StartRage();
  Record(*beaver, 2.0f);
  ASSERT_EQ(breaks.size(), 1u);
  ASSERT_GE(hits.size(), c.hitsToBreak);
  // Exact equality holds because both events are raised in the same frame and read the same game
  // time.
  EXPECT_EQ(hits[c.hitsToBreak - 1], breaks[0]);
  // The tolerance is just over one 0.02 s frame, since a hit can only land on a frame.
  EXPECT_NEAR(breaks[0] - hits[0], c.secondsFromFirstHit, 0.021);
  EXPECT_TRUE(tree->IsDead());
  EXPECT_FALSE(tree->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(tree->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(LivePickups().size(), 3u);
  if (c.rage) {
    beaver->StopRage();
    EXPECT_FLOAT_EQ(beaver->BreakRate(), 0.5f);
    EXPECT_FLOAT_EQ(beaver->Damage(), 1.0f);
  }
}

// Health is 3. By default three hits of 1 damage, 0.5 s apart, span two intervals: 1.0 s. In a
// rage the second hit breaks the tree after one interval of a third of a second, so a hit must do
// at least 1.5 damage but less than 3.
INSTANTIATE_TEST_SUITE_P(Breaker, BreakTiming,
                         ::testing::Values(BreakCase{"Default", false, 3, 1.0}, BreakCase{"Rage", true, 2, 1.0 / 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakTest, OnlyOneBreakableIsHitPerInterval) {
  Breakable* a = AddBreakable("A", {0.3f, 0.5f, 0}, 100, 1, ItemType::Wood);
  Breakable* b = AddBreakable("B", {-0.3f, 0.5f, 0}, 100, 1, ItemType::Stone);
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0.6f});
  Record(*beaver, 2.0f);
  const float damageDone = (100 - a->_health) + (100 - b->_health);
  // Each hit does 1 damage, so the damage summed over both targets equals the number of hits only
  // if no hit touches both. With 100 health neither breaks during the run.
  EXPECT_EQ(damageDone, static_cast<float>(hits.size()));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.5 - 1e-6);
  EXPECT_GE(hits.size(), 3u);
}

TEST_F(BreakTest, YieldMultiplierAndThrowFactors) {
  // Both ends of a step are checked: indices 3 and 4 lie on either side of the first rise, 7 and 8
  // of the second.
  for (const auto& [index, factor] : std::vector<std::pair<int, float>>{
           {0, 1.0f}, {3, 1.0f}, {4, 1.2623643f}, {7, 1.2623643f}, {8, 1.4700036f}, {15, 1.4700036f}}) {
    EXPECT_NEAR(Breakable::ThrowFactor(index), factor, 1e-6f) << index;
  }
  AddBreakable("Tree", {0, 0.5f, 0}, 3, 3, ItemType::Wood);
  // Stone stands first in the list, so the multiplier has to be matched by type rather than by
  // position.
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0.6f}, {{ItemType::Stone, 1}, {ItemType::Wood, 1}});
  beaver->SetItemMultiplier(ItemType::Wood, 2);
  Record(*beaver, 2.0f);
  ASSERT_EQ(breaks.size(), 1u);
  std::vector<float> forces;
  for (Pickup* p : LivePickups()) forces.push_back(p->_forcePower);
  // Sorted so that the comparison does not depend on the order in which the pickups are found.
  std::sort(forces.begin(), forces.end());
  // 3 × 2 tokens; the 5th and 6th thrown harder.
  EXPECT_EQ(forces, (std::vector<float>{5, 5, 5, 5, 5 * Breakable::ThrowFactor(4), 5 * Breakable::ThrowFactor(5)}));
}

TEST_F(BreakTest, PickupCountsFromDataAndMultipliersAreBounded) {
  // A hundred thousand would freeze the frame that breaks it for minutes.
  AddBreakable("Tree", {0, 0.5f, 0}, 3, 100000, ItemType::Wood);
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0.6f}, {{ItemType::Wood, 1}});
  // 100000 times the largest int does not fit an int, so the limit has to hold without the product
  // wrapping to a small or negative count.
  beaver->SetItemMultiplier(ItemType::Wood, std::numeric_limits<int>::max());
  Record(*beaver, 2.0f);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(LivePickups().size(), static_cast<size_t>(Breakable::MAX_PICKUPS));
}

TEST_F(BreakTest, ShockWaveShakesAStrongRockAndRaisesOneBreak) {
  Breakable* rock = AddBreakable("Rock", {4, 0.5f, 0}, 15, 3, ItemType::Stone);
  Breakable* far = AddBreakable("Far", {30, 0.5f, 0}, 5, 3, ItemType::Stone);
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0});
  int raised = 0, completed = 0;
  beaver->OnBreak.Subscribe([&] { ++raised; });
  beaver->OnBreakComplete.Subscribe([&] { ++completed; });
  // One call takes 10 health from the rock 4 units away (15 to 5) and none from the one 30 units
  // away.
  beaver->BreakInRadius(10);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(rock->_health, 5);
  EXPECT_FALSE(rock->IsDead());
  EXPECT_FLOAT_EQ(far->_health, 5);
  Run(0.1f);
  EXPECT_NE(rock->transform()->position(), (engine::Vector3{4, 0.5f, 0}));  // shaking
  Run(0.3f);
  EXPECT_EQ(rock->transform()->position(), (engine::Vector3{4, 0.5f, 0}));
}

TEST_F(BreakTest, BrokenBreakableIgnoresHitsAndGrowsBack) {
  // The scale of 2 shows that regrowth returns to the object's own size and not to one.
  Breakable* tree = AddBreakable("Tree", {0, 0.5f, 20}, 3, 2, ItemType::Wood, 2.0f);
  EXPECT_TRUE(tree->Damage(5));
  // A broken target reports no second break and throws nothing more, so the pickups stay at 2.
  EXPECT_FALSE(tree->Damage(5));
  EXPECT_EQ(LivePickups().size(), 2u);
  // Regrowth comes 60 s after the break: still dead at 59.9 s, back at 60.1 s.
  Run(59.9f);
  EXPECT_TRUE(tree->IsDead());
  Run(0.2f);
  EXPECT_FALSE(tree->IsDead());
  EXPECT_FLOAT_EQ(tree->_health, 3);
  EXPECT_TRUE(tree->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(tree->transform()->GetChild(0)->gameObject()->activeSelf());
  float peak = 0;
  // Half a second of frames covers the growth, which overshoots to 1.2 times the scale (2.4)
  // before settling at exactly 2. The peak is sampled per frame, hence the loose tolerance.
  for (int i = 0; i < 25; ++i) {
    engine->Frame(0.02f);
    peak = std::max(peak, tree->transform()->localScale().x);
  }
  EXPECT_NEAR(peak, 2.4f, 0.05f);
  EXPECT_EQ(tree->transform()->localScale(), (engine::Vector3{2, 2, 2}));
}

}  // namespace

TEST_F(BreakTest, AHitRocksTheModelAndThrowsChipsThatGoAgain) {
  Breakable* tree = AddBreakable("Tree", {0, 0.5f, 0}, 100, 1, ItemType::Wood);
  BreakBehaviour* beaver = AddBreaker({0, 0.5f, 0.3f});
  // An empty template is enough, since the copies are only counted by name.
  beaver->_fxHit = economy::Template("Chips", [](engine::GameObject&) {});
  engine::Transform* model = tree->transform()->GetChild(0);
  // Counts root objects of the active scene whose names begin with "Chips"; the template lives in
  // its own scene and is not counted.
  auto chips = [this] {
    std::vector<engine::GameObject*> roots;
    engine->world().ActiveScene().GetRootGameObjects(roots);
    return std::count_if(roots.begin(), roots.end(), [](auto* o) { return o->name().rfind("Chips", 0) == 0; });
  };
  Run(0.5f);  // the first hit, half a break rate in
  ASSERT_EQ(tree->_health, 99.0f);
  EXPECT_GT(engine::Quaternion::Angle(model->localRotation(), engine::Quaternion::Identity()), 2.0f);
  EXPECT_EQ(chips(), 1);
  EXPECT_TRUE(model->gameObject()->activeSelf());
  Run(0.46f);  // the wobble has settled just before the next hit
  EXPECT_LT(engine::Quaternion::Angle(model->localRotation(), engine::Quaternion::Identity()), 0.5f);
  Run(BreakBehaviour::EFFECT_SECONDS + 2.0f);
  // One copy per hit was spawned; only those younger than their lifetime remain.
  EXPECT_LE(chips(), static_cast<int>(BreakBehaviour::EFFECT_SECONDS / beaver->_breakRate) + 1);
}
