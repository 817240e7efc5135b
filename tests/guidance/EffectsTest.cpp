/*
 * Checks the small effects and switches put on interface and scene objects. Timed effects are
 * listed in a table: each entry adds an effect to a fresh object, and one loop runs the clock with
 * RunTo and compares readings at given seconds. The other tests cover disabling, indices past the
 * end, recorded transforms, A/B samples and a capped count. The table's entries share two globals,
 * the material being coloured and a reference to the current object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/ui/ABDisEnable.h"
#include "src/ui/AutoDestroy.h"
#include "src/ui/AutoFill.h"
#include "src/ui/AutoRotate.h"
#include "src/ui/AutoScale.h"
#include "src/ui/BounceScale.h"
#include "src/ui/ColorBlink.h"
#include "src/ui/ColorChanger.h"
#include "src/ui/CountLabel.h"
#include "src/ui/DestroyIfNotAB.h"
#include "src/ui/ImageSwitch.h"
#include "src/ui/Rotate.h"
#include "src/ui/RotationFreeze.h"
#include "src/ui/TransformData.h"
#include "tests/spine/KitFixture.h"

namespace {

using engine::GameObject;

// Effects need only the kit (for the A/B sample) and the tween system.
class EffectsTest : public damworks_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The tween system joins an engine that the kit has already started; a test that launches
    // again has to add it again.
    engine->AddSystem(std::make_unique<engine::TweenSystem>());
  }
  // Steps 0.02 s frames up to game second `at` since the case began.
  void RunTo(float at) {
    // The half frame of slack absorbs rounding: for 0.44 it takes 22 frames and stops there. For a
    // time already reached it takes none, so samples have to be listed in rising order.
    while (elapsed + 0.01f < at) {
      engine->StepFrames(1);
      elapsed += 0.02f;
    }
  }
  float elapsed = 0.0f;
};

struct Sample {
  float at;
  float expected;
};

struct TimingCase {
  std::string name;
  std::function<void(GameObject&)> add;  // puts the effect on a fresh object of scale 1
  std::function<float(GameObject&)> read;
  std::vector<Sample> samples;
  float tolerance = 0.02f;
};

float ScaleX(GameObject& o) { return o.transform()->localScale().x; }
float Yaw(GameObject& o) { return o.transform()->eulerAngles().y; }

std::shared_ptr<engine::Material> g_material;
engine::Ref<GameObject> g_subject;  // the case's object, empty once it is destroyed

TEST_F(EffectsTest, EachEffectKeepsItsTiming) {
  const float legs = engine::Eases::DEFAULT_OVERSHOOT;
  // The expected angle comes from the ease itself: at 2.5 s of a 10 s loop it is 360 times the
  // ease at 0.25.
  const auto rotated = [](float at) { return 360.0f * engine::Eases::Evaluate(engine::Ease::Flash, at / 10.0f); };
  const auto green = [](GameObject&) { return g_material->color().g; };
  const std::vector<TimingCase> cases{
      {"AutoDestroy goes after its delay",
       [](GameObject& o) { o.AddComponent<Vantor::AutoDestroy>()->_delay = 0.5f; },
       [](GameObject&) { return g_subject ? 1.0f : 0.0f; },
       {{0.44f, 1.0f}, {0.56f, 0.0f}}},
      {"AutoRotate turns about its own up axis",
       [](GameObject& o) {
         o.transform()->SetEulerAngles({0, 0, 0});
         o.AddComponent<Vantor::AutoRotate>()->_speed = 90.0f;
       },
       Yaw,
       {{1.0f, 90.0f}, {2.0f, 180.0f}},
       2.0f},
      {"AutoScale breathes to its end scale and back",
       [](GameObject& o) { o.AddComponent<Vantor::AutoScale>()->_endScale = 2.0f; },
       ScaleX,
       {{0.5f, 1.5f}, {1.0f, 2.0f}, {1.5f, 1.5f}, {2.0f, 1.0f}},
       0.05f},
      {"AutoFill runs its image's fill round and starts again",
       [](GameObject& o) {
         auto* fill = o.AddComponent<Vantor::AutoFill>();
         fill->_image = o.AddComponent<engine::Image>();
         // At 2.5 s the 2 s round has wrapped, so the fill is 0.5 / 2 = 0.25 again.
         fill->_duration = 2.0f;
       },
       [](GameObject& o) { return o.GetComponent<engine::Image>()->fillAmount(); },
       {{0.5f, 0.25f}, {1.5f, 0.75f}, {2.5f, 0.25f}},
       0.03f},
      {"BounceScale swings 0.9 to 1.1 once a second each way",
       [](GameObject& o) { o.AddComponent<Vantor::BounceScale>(); },
       ScaleX,
       {{0.0f, 0.9f}, {0.5f, 1.0f}, {1.0f, 1.1f}, {2.0f, 0.9f}},
       0.02f},
      {"Rotate turns 360 degrees a loop of 10 s with the flash ease",
       [](GameObject& o) { o.AddComponent<Vantor::Rotate>(); },
       Yaw,
       {{2.5f, rotated(2.5f)}, {7.5f, rotated(7.5f)}},
       3.0f},
      {"ColorBlink reaches the gradient's last key at the top of its flash",
       [](GameObject& o) {
         auto* blink = o.AddComponent<Vantor::ColorBlink>();
         // Switched off while its image and gradient are filled in, so that enabling it starts the
         // blink with both present.
         blink->SetEnabled(false);
         blink->_img = o.AddComponent<engine::Image>();
         // Red fades out towards the second key; the first leg ends at 1 / legs s, where the
         // colour is fully blue and red reads 0.
         blink->_g = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
         blink->SetEnabled(true);
       },
       [](GameObject& o) { return o.GetComponent<engine::Image>()->color().r; },
       {{0.0f, 1.0f}, {1.0f / legs, 0.0f}},
       0.05f},
      {"A colour flash at once comes back after its duration",
       [](GameObject& o) {
         g_material = std::make_shared<engine::Material>(engine::Color::White());
         // From white to red, green drops from 1 to 0 and so tells which colour is showing. A fade
         // of 0 switches at once; the 0.5 is the time held.
         o.AddComponent<Vantor::ColorChanger>()->ChangeColor(g_material, {1, 0, 0, 0.2f}, 0.0f, 0.5f);
       },
       green,
       {{0.02f, 0.0f}, {0.44f, 0.0f}, {0.56f, 1.0f}}},
      {"A colour flash keeps the material's alpha",
       [](GameObject& o) {
         g_material = std::make_shared<engine::Material>(engine::Color::White());
         // The flash's alpha of 0.2 must be ignored: the material's own 1 is read during and after
         // it.
         o.AddComponent<Vantor::ColorChanger>()->ChangeColor(g_material, {1, 0, 0, 0.2f}, 0.0f, 0.5f);
       },
       [](GameObject&) { return g_material->color().a; },
       {{0.02f, 1.0f}, {0.56f, 1.0f}}},
      {"A faded flash: 0.25 s there, 1 s held, 0.5 s back",
       [](GameObject& o) {
         g_material = std::make_shared<engine::Material>(engine::Color::White());
         // The fades are eased, quick at first. At 0.12 s a straight fade would leave green at
         // 0.52, but about 0.25 is expected. The way back starts at 1.25 s: at 1.55 s a straight
         // fade would be at 0.6, not 0.75.
         o.AddComponent<Vantor::ColorChanger>()->ChangeColor(g_material, {1, 0, 0, 1}, 0.25f, 1.0f);
       },
       green,
       {{0.12f, 0.25f}, {0.3f, 0.0f}, {1.2f, 0.0f}, {1.55f, 0.75f}, {1.84f, 1.0f}},
       0.1f},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    elapsed = 0.0f;
    GameObject* object = GameObject::Create(c.name);
    g_subject = object;
    c.add(*object);
    // A destroyed object is freed at the end of its frame: the reads then get a stand-in.
    GameObject* standIn = GameObject::Create("stand-in");
    for (const Sample& s : c.samples) {
      RunTo(s.at);
      EXPECT_NEAR(c.read(g_subject ? *g_subject.Get() : *standIn), s.expected, c.tolerance) << "at " << s.at << " s";
    }
    if (g_subject) engine::Destroy(g_subject.Get());
    engine::Destroy(standIn);
    // Destruction takes effect at the end of the frame; running it keeps the old effect out of the
    // next case.
    engine->StepFrames(1);
  }
}

TEST_F(EffectsTest, BounceScaleGivesBackExactlyItsScaleWhenDisabledAndStartsAfreshWhenEnabled) {
  GameObject* object = GameObject::Create("pad");
  object->transform()->SetLocalScale({2, 2, 2});
  auto* bounce = object->AddComponent<Vantor::BounceScale>();
  // 13 frames, 0.26 s, leave the scale in mid-swing, so an exact 2 afterwards proves that the old
  // value was put back.
  engine->StepFrames(13);
  bounce->SetEnabled(false);
  EXPECT_EQ(object->transform()->localScale().x, 2.0f);
  engine->StepFrames(10);
  EXPECT_EQ(object->transform()->localScale().x, 2.0f);
  bounce->SetEnabled(true);
  // The swing is added to the object's own scale, not multiplied: 2 - 0.1 = 1.9, where 2 * 0.9
  // would be 1.8. No frame runs in between, so enabling sets it at once.
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.9f);
}

TEST_F(EffectsTest, SwitchesFreezesAndRecordsDoWhatTheySay) {
  GameObject* icon = GameObject::Create("icon");
  auto* images = icon->AddComponent<Vantor::ImageSwitch>();
  images->_img = icon->AddComponent<engine::Image>();
  for (int i = 0; i < 3; ++i) images->_sprites.push_back(std::make_shared<engine::Sprite>(nullptr));
  images->SwitchImage(1);
  EXPECT_EQ(images->_img->sprite(), images->_sprites[1]);
  images->SwitchImage(3);  // one past the list
  EXPECT_EQ(images->_img->sprite(), images->_sprites[1]);

  // Only the heading is kept: the object is levelled.
  GameObject* parent = GameObject::Create("tilted");
  parent->transform()->SetEulerAngles({30, 50, 20});
  GameObject* child = GameObject::Create("upright", parent->transform());
  child->AddComponent<Vantor::RotationFreeze>()->y = false;
  // Read before a frame runs, since the levelling happens in the frame and must not change this
  // heading.
  const float heading = child->transform()->eulerAngles().y;
  engine->StepFrames(1);
  EXPECT_NEAR(child->transform()->eulerAngles().x, 0.0f, 0.01f);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 0.0f, 0.01f);
  EXPECT_NEAR(child->transform()->eulerAngles().y, heading, 0.01f);

  GameObject* placed = GameObject::Create("placed");
  placed->transform()->SetLocalPosition({1, 2, 3});
  placed->transform()->SetLocalEulerAngles({0, 90, 0});
  placed->transform()->SetLocalScale({2, 2, 2});
  // The record copies the values: changing the transform afterwards does not reach it, so ApplyTo
  // can bring the old ones back.
  const Vantor::TransformData kept(*placed->transform());
  placed->transform()->SetLocalPosition({0, 0, 0});
  placed->transform()->SetLocalEulerAngles({0, 0, 0});
  placed->transform()->SetLocalScale({1, 1, 1});
  kept.ApplyTo(*placed->transform());
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(placed->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_NEAR(placed->transform()->localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(placed->transform()->localScale(), (engine::Vector3{2, 2, 2}));
}

// The scene's switches act by the player's sample, which the configuration can force.
TEST_F(EffectsTest, SceneSwitchesFollowTheAbSample) {
  // The engine from SetUp is stopped first, so that the samples are in the configuration by the
  // time it launches again.
  Stop();
  config.ABVersion = 1;
  config.ABSamples = {"minimap-all-levels", "beavers-healing"};
  config.ABForcedSample = "minimap-all-levels";
  Vantor::Quillon::VtManager::SetTestBuild(true);
  Launch();
  engine->AddSystem(std::make_unique<engine::TweenSystem>());
  // Scene data sets the name before the object comes to life.
  GameObject* kept = GameObject::Create("kept");
  kept->SetActive(false);
  kept->AddComponent<Vantor::DestroyIfNotAB>()->_nameMandatoryAB = "minimap-all-levels";
  kept->SetActive(true);
  GameObject* dropped = GameObject::Create("dropped");
  dropped->SetActive(false);
  dropped->AddComponent<Vantor::DestroyIfNotAB>()->_nameMandatoryAB = "beavers-healing";
  dropped->SetActive(true);

  GameObject* gone = GameObject::Create("gone");
  GameObject* shown = GameObject::Create("shown");
  shown->SetActive(false);
  GameObject* switches = GameObject::Create("switches");
  auto* ab = switches->AddComponent<Vantor::ABDisEnable>();
  ab->todestroy = {gone};
  ab->toEnable = {shown};
  // These references turn empty when their object is destroyed, so they can be tested after the
  // frames; the raw pointers could not.
  engine::Ref<GameObject> keptRef(kept), droppedRef(dropped), goneRef(gone);
  engine::Ref<Vantor::ABDisEnable> abRef(ab);
  engine->StepFrames(2);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  EXPECT_FALSE(goneRef);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(abRef);  // it removes itself
  // The flag is static and outlives this test, so it is put back for the next.
  Vantor::Quillon::VtManager::SetTestBuild(false);
}

// A button's listener raises the count; the label shows it, and it stops at its most.
TEST_F(EffectsTest, CountLabelShowsItsCountAndStopsAtItsMost) {
  GameObject* object = GameObject::Create("count");
  auto* count = object->AddComponent<Vantor::CountLabel>();
  auto* label = object->AddComponent<engine::Text>();
  count->_label = label;
  count->_count = 8;
  count->_max = 9;
  engine->StepFrames(1);
  EXPECT_EQ(label->text(), "8/9");
  for (const char* shown : {"9/9", "9/9"}) {
    // The first call goes from 8 to 9; the second finds the count at its most and changes nothing.
    // No frame runs, so Add itself rewrites the label.
    count->Add();
    EXPECT_EQ(label->text(), shown);
  }
  EXPECT_EQ(count->count(), 9);
}

}  // namespace
